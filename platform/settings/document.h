// A settings file's text, read and edited without disturbing what an edit does not touch.
// The line rules are those of line.h.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The ending of the lines of a new file, and of those added to a text that has no line ending
// of its own: the system's.
#ifdef _WIN32
inline constexpr std::string_view kSystemLineEnding = "\r\n";
#else
inline constexpr std::string_view kSystemLineEnding = "\n";
#endif

// The text is held as one string and walked line by line when asked, so time and memory stay
// linear in its size whatever its lines look like. A UTF-8 byte-order mark at the very start
// is kept but is not part of the first line.
class IniDocument {
 public:
  // `lineEnding` is what new lines end in while the text has no line ending of its own.
  explicit IniDocument(std::string text = {}, std::string_view lineEnding = kSystemLineEnding);
  // Takes every byte of `in`; Text() gives them back unchanged.
  static IniDocument Read(std::istream& in);

  const std::string& Text() const { return text_; }

  // Each line with its line ending (only the last may lack one), after any byte-order mark.
  std::vector<std::string> Lines() const;

  // Which line (counting from 0 as Lines() does) stores the value of `ident` in `section`: the
  // first key of that name in the first section of that name. Keys above the first section
  // belong to none; later sections of the same name are kept but not looked at.
  std::optional<std::size_t> KeyLine(std::string_view section, std::string_view ident) const;

  // The value at KeyLine.
  std::optional<std::string> Find(std::string_view section, std::string_view ident) const;

  // Stores `value` and returns true, or returns false and changes nothing when the names or
  // the value are not storable (line.h). An existing key line keeps everything up to its
  // value and its line ending; a new key goes right after the last key line of its section
  // (or after the section line when it has none); a new section goes at the end. New lines
  // take the ending of the file's first line that has one (the document's line ending when none
  // has), and a last line without an ending gets one when something is added after it.
  bool Set(std::string_view section, std::string_view ident, std::string_view value);

 private:
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // past the line's ending
  };
  // What one walk over the lines finds for a section and key.
  struct Place {
    std::optional<Line> header;   // the first section line of that name
    std::optional<Line> key;      // the key line a lookup reads
    std::optional<Line> lastKey;  // the last key line of that section
  };

  std::optional<Line> FindSection(std::string_view section) const;
  Place Locate(std::string_view section, std::string_view ident) const;
  std::string_view TextOf(const Line& line) const;
  std::string NewLineEnding() const;
  void InsertLine(std::size_t offset, std::string_view content);

  std::string text_;
  std::string lineEnding_;     // for new lines when no line has an ending
  std::size_t bodyStart_ = 0;  // past a byte-order mark
};
