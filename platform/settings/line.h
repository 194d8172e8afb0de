// The line rules of the settings file: what a line is, and which names and values fit in one.
//
// A line runs up to and including its ending: "\r\n", "\n", or a "\r" that no '\n' follows (the
// line ends of old Macintosh files). Blanks are spaces, tabs and carriage returns; they
// are not part of a name or a value at either end, so "  Size = 12 \r\n" is key "Size" with
// value "12". Lines are, in this order of precedence:
//   comment  the first non-blank character is ';'
//   section  the first non-blank character is '[' and a ']' follows; the name lies between
//            the '[' and the first ']', and anything after that ']' is ignored
//   key      the line holds a '='; the name lies before the first '=', the value after it
//   other    anything else (blank lines included), kept and ignored
// Quotes and ';' inside a value have no special meaning. Names compare without regard to
// ASCII letter case.
#pragma once

#include <cstddef>
#include <string_view>

struct IniLine {
  enum class Kind { Other, Comment, Section, Key };
  Kind kind = Kind::Other;
  std::string_view name;       // Section and Key
  std::string_view value;      // Key
  std::size_t valueStart = 0;  // Key: where the value begins (or would begin) in the line
};

// Classifies one line, with or without its line ending; the views point into `line`.
IniLine ClassifyIniLine(std::string_view line);

// The line's ending: "\r\n", "\n", "\r", or "" for a last line without one.
std::string_view IniLineEnding(std::string_view line);

// Where the line that begins at `begin` in `text` ends, its ending included.
std::size_t IniLineEnd(std::string_view text, std::size_t begin);

bool IniNamesEqual(std::string_view a, std::string_view b);

// Whether the text can be written so that reading it back gives the same text:
// no line breaks anywhere, no blanks at the ends of a name, no ']' in a section name,
// no '=' in a key name, and no key name that would read as a comment or a section.
bool IsStorableIniSection(std::string_view name);
bool IsStorableIniKey(std::string_view name);
bool IsStorableIniValue(std::string_view value);
