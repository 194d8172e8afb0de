// Reads and writes named values of the settings file.
#include "platform/settings/inifile.h"

#include <cstddef>
#include <utility>

#include "platform/component.h"
#include "platform/settings/path.h"
#include "platform/settings/value.h"

namespace {

// Serves reads and writes from one copy of the file's text, loaded at the first use and kept in
// document_, with the outcome in status_. A write edits that copy and saves it whole; on a failure
// it drops both and throws. Both are mutable so that const reads can load.
constexpr std::size_t kMaxValueLength = 255;
constexpr const char* kWriteFailure = "Unable to write to %s";
constexpr std::string_view kNamePlaceholder = "%s";

std::string WriteFailureMessage(const std::string& fileName) {
  std::string message = kWriteFailure;
  return message.replace(message.find(kNamePlaceholder), kNamePlaceholder.size(), fileName);
}

}  // namespace

TIniFile::TIniFile(const std::string& fileName)
    : fileName_(fileName),
      directory_(IsBareFileName(fileName) ? ConfigDirectory() : std::nullopt) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& def) const {
  if (!directory_ || Load() != IniReadStatus::Read) return def;
  const auto value = document_.Find(section, ident);
  if (!value) return def;
  // The cut counts bytes and applies to reading alone: a stored value of 300 stays whole in the
  // file and reads back as its first 255.
  return std::string(value->substr(0, kMaxValueLength));
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                   std::int32_t def) const {
  std::int32_t value = 0;
  return ParseIniInteger(ReadString(section, ident, ""), value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  // This test comes first because FilePath, which Load calls, dereferences directory_.
  if (!directory_ || !MakeDirectories(*directory_)) RaiseWriteFailure();
  // A missing file is no failure: Set then starts from an empty document. One that exists but
  // cannot be read stops here, or the save would replace its contents with this one value.
  if (Load() == IniReadStatus::Failed) RaiseWriteFailure();
  if (!document_.Set(section, ident, value)) RaiseWriteFailure();
  if (!WriteSettingsFile(FilePath(), document_.Text())) RaiseWriteFailure();
  // After the save that creates the file the status is still Missing, and with that ReadString
  // would go on giving the default.
  status_ = IniReadStatus::Read;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident,
                            std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

std::string TIniFile::FilePath() const { return *directory_ + "/" + fileName_; }

IniReadStatus TIniFile::Load() const {
  if (!status_) {
    std::string text;
    status_ = ReadWholeFile(FilePath(), text);
    if (*status_ == IniReadStatus::Read) document_ = IniDocument(std::move(text));
  }
  return *status_;
}

// The text in hand may now differ from the file, so the next call reads the file again.
void TIniFile::RaiseWriteFailure() {
  status_.reset();
  document_ = IniDocument();
  throw Exception(WriteFailureMessage(fileName_));
}
