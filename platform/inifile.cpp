// Reads and writes named values of the settings file.
#include "platform/inifile.h"

#include <cstddef>
#include <sstream>

#include "platform/component.h"
#include "platform/ini_document.h"
#include "platform/ini_path.h"
#include "platform/ini_store.h"
#include "platform/ini_value.h"

namespace {

// Calls keep no file contents between them: a read parses the file afresh, and a write reads it,
// changes one value in the parsed document and replaces the whole file. Reads answer failure with
// the caller's default, while writes throw. Text longer than 255 bytes is cut when read;
// WriteString itself sets no such limit.
constexpr std::size_t kMaxValueLength = 255;
constexpr const char* kWriteFailure = "Unable to write to %s";
constexpr std::string_view kNamePlaceholder = "%s";

std::string WriteFailureMessage(const std::string& fileName) {
  std::string message = kWriteFailure;
  // The placeholder must stay in kWriteFailure: without it find gives npos and replace throws
  // std::out_of_range.
  return message.replace(message.find(kNamePlaceholder), kNamePlaceholder.size(), fileName);
}

IniDocument DocumentFrom(const std::string& text) {
  std::istringstream in(text);
  return IniDocument::Read(in);
}

}  // namespace

// The directory is settled once, here. A name that is not a bare file name leaves directory_
// empty, so reads give defaults and writes throw.
TIniFile::TIniFile(const std::string& fileName)
    : fileName_(fileName),
      directory_(IsBareFileName(fileName) ? ConfigDirectory() : std::nullopt) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& def) const {
  if (!directory_) return def;
  std::string text;
  if (ReadWholeFile(FilePath(), text) != IniReadStatus::Read) return def;
  const auto value = DocumentFrom(text).Find(section, ident);
  if (!value) return def;
  return std::string(value->substr(0, kMaxValueLength));
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                   std::int32_t def) const {
  std::int32_t value = 0;
  return ParseIniInteger(ReadString(section, ident, ""), value) ? value : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  if (!directory_ || !MakeDirectories(*directory_)) RaiseWriteFailure();
  std::string text;
  // Missing leaves text empty, so the first write starts a new document. Failed must stop here, or
  // the replacement would drop the settings that could not be read.
  if (ReadWholeFile(FilePath(), text) == IniReadStatus::Failed) RaiseWriteFailure();
  IniDocument document = DocumentFrom(text);
  if (!document.Set(section, ident, value)) RaiseWriteFailure();
  if (!ReplaceFileAtomically(*directory_, fileName_, document.Text())) RaiseWriteFailure();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident,
                            std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

// Dereferences directory_, so callers must have tested it first.
std::string TIniFile::FilePath() const { return *directory_ + "/" + fileName_; }

void TIniFile::RaiseWriteFailure() const { throw Exception(WriteFailureMessage(fileName_)); }
