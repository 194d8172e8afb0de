// The initialisation-file object: named values in sections of a settings file of the user's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/settings/document.h"
#include "platform/settings/store.h"

// Created for one operation on a bare file name, which is placed in the configuration
// directory (path.h). The file is read once, at the first call, and the object's writes
// edit that text; the line rules are those of line.h, the integer rule that of
// value.h. Nothing is clamped.
class TIniFile {
 public:
  explicit TIniFile(const std::string& fileName);

  // The stored value, cut to its first 255 characters, or `def` when the file, the section or
  // the key is missing or the file cannot be read (anything but a regular file included).
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& def) const;

  // The stored value read as an integer, or `def` where ReadString would give its default or
  // the value is empty or not an integer in the signed 32-bit range.
  std::int32_t ReadInteger(const std::string& section, const std::string& ident,
                           std::int32_t def) const;

  // Store the value (decimal without leading zeros for an integer), leaving every other line
  // of the file as it was, and replace the file atomically, creating its directory if need
  // be; a symbolic link stays and the file it leads to is written (store.h; on Windows a
  // link is refused). Raise Exception "Unable to write to <file name>" when the file cannot
  // be written (a read-only file or anything but a regular file included) or the names or
  // value cannot be stored in one line; the file is then unchanged.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);

  // The file name as handed over.
  const std::string& FileName() const { return fileName_; }

 private:
  std::string FilePath() const;  // only when directory_ holds one
  IniReadStatus Load() const;    // reads the file at the first call only
  [[noreturn]] void RaiseWriteFailure();

  std::string fileName_;
  std::optional<std::string> directory_;  // nothing when the name is not bare or no home is known
  mutable std::optional<IniReadStatus> status_;  // nothing until the file has been read
  mutable IniDocument document_;
};
