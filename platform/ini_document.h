// A settings file's text held as lines, read and edited without disturbing what an edit
// does not touch. The line rules are those of ini_line.h.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  // Takes every byte of `in`; Text() gives them back unchanged.
  static IniDocument Read(std::istream& in);

  std::string Text() const;

  // Each line with its line ending; only the last may lack one.
  const std::vector<std::string>& Lines() const { return lines_; }

  // Where the value of `ident` in `section` is stored: the first key of that name in the
  // first section of that name. Keys above the first section belong to none; later sections
  // of the same name are kept but not looked at.
  std::optional<std::size_t> KeyLine(std::string_view section, std::string_view ident) const;

  // The value at KeyLine.
  std::optional<std::string> Find(std::string_view section, std::string_view ident) const;

  // Stores `value` and returns true, or returns false and changes nothing when the names or
  // the value are not storable (ini_line.h). An existing key line keeps everything up to its
  // value and its line ending; a new key goes right after the last key line of its section
  // (or after the section line when it has none); a new section goes at the end. New lines
  // take the ending of the file's first line that has one (a line feed when none has), and a
  // last line without an ending gets one when something is added after it.
  bool Set(std::string_view section, std::string_view ident, std::string_view value);

 private:
  std::optional<std::size_t> SectionLine(std::string_view section) const;
  std::string NewLineEnding() const;
  void InsertLine(std::size_t index, std::string text);

  std::vector<std::string> lines_;
};
