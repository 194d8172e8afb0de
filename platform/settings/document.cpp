// Reads and edits a settings file's text line by line.
#include "platform/settings/document.h"

#include <istream>
#include <iterator>

#include "platform/settings/line.h"

namespace {

// Finds and edits settings by byte offsets into one string. Lookups go through Locate, which finds
// the section's line and then walks the lines after it; KeyLine and Find turn its result into a
// line number or a value. Set uses the same result to replace a value in place or to insert a
// line, so an edit hits the line that a lookup reads. Offsets and views hold just until text_
// changes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSection(const IniLine& line) { return line.kind == IniLine::Kind::Section; }
bool IsKey(const IniLine& line) { return line.kind == IniLine::Kind::Key; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// bodyStart_ is worked out from text_, not from the moved-from parameter, and so relies on text_
// being declared before it.
IniDocument::IniDocument(std::string text, std::string_view lineEnding)
    : text_(std::move(text)),
      lineEnding_(lineEnding),
      bodyStart_(StartsWith(text_, kByteOrderMark) ? kByteOrderMark.size() : 0) {}

IniDocument IniDocument::Read(std::istream& in) {
  return IniDocument(
      std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

std::string_view IniDocument::TextOf(const Line& line) const {
  return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::vector<std::string> IniDocument::Lines() const {
  std::vector<std::string> lines;
  for (std::size_t begin = bodyStart_; begin < text_.size();) {
    const std::size_t end = IniLineEnd(text_, begin);
    lines.emplace_back(text_, begin, end - begin);
    begin = end;
  }
  return lines;
}

// Only a line whose first non-blank character is '[' can be a section line, so the search
// jumps from bracket to bracket instead of looking at every line: a file of many short lines
// costs a scan of its bytes, not a look at each line.
std::optional<IniDocument::Line> IniDocument::FindSection(std::string_view section) const {
  const std::string_view text(text_);
  std::size_t bracket = text.find('[', bodyStart_);
  while (bracket != std::string_view::npos) {
    // Steps back over blanks to the possible start of the line. In "a=[x]" it stops after the '=',
    // which is no line start, so that bracket is passed over.
    std::size_t begin = bracket;
    while (begin > bodyStart_ && (text[begin - 1] == ' ' || text[begin - 1] == '\t')) --begin;
    const Line line{begin, IniLineEnd(text, bracket)};
    const bool startsLine =
        begin == bodyStart_ || text[begin - 1] == '\n' || text[begin - 1] == '\r';
    if (startsLine) {
      const IniLine parsed = ClassifyIniLine(TextOf(line));
      if (IsSection(parsed) && IniNamesEqual(parsed.name, section)) return line;
    }
    // The rest of the line is skipped, since a later '[' in it cannot be its first non-blank
    // character.
    bracket = text.find('[', line.end);
  }
  return std::nullopt;
}

IniDocument::Place IniDocument::Locate(std::string_view section, std::string_view ident) const {
  Place place;
  place.header = FindSection(section);
  if (!place.header) return place;
  for (Line line{place.header->end, 0}; line.begin < text_.size(); line.begin = line.end) {
    line.end = IniLineEnd(text_, line.begin);
    const IniLine parsed = ClassifyIniLine(TextOf(line));
    if (IsSection(parsed)) break;
    if (!IsKey(parsed)) continue;
    // The walk goes on after a match, because Set needs the section's last key line; the test of
    // place.key keeps the first of duplicate keys.
    place.lastKey = line;
    if (!place.key && IniNamesEqual(parsed.name, ident)) place.key = line;
  }
  return place;
}

std::optional<std::size_t> IniDocument::KeyLine(std::string_view section,
                                                std::string_view ident) const {
  const auto key = Locate(section, ident).key;
  if (!key) return std::nullopt;
  std::size_t number = 0;
  // Counts the lines that begin before the key's: with "[S]\na=1\nb=2\n" and key b, those at 0 and
  // 4 do, so the result is 2.
  for (std::size_t begin = bodyStart_; begin < key->begin; begin = IniLineEnd(text_, begin))
    ++number;
  return number;
}

std::optional<std::string> IniDocument::Find(std::string_view section,
                                             std::string_view ident) const {
  const auto key = Locate(section, ident).key;
  if (!key) return std::nullopt;
  return std::string(ClassifyIniLine(TextOf(*key)).value);
}

std::string IniDocument::NewLineEnding() const {
  for (std::size_t begin = bodyStart_; begin < text_.size();) {
    const std::size_t end = IniLineEnd(text_, begin);
    const std::string_view ending =
        IniLineEnding(std::string_view(text_).substr(begin, end - begin));
    if (!ending.empty()) return std::string(ending);
    begin = end;
  }
  return lineEnding_;
}

// A lone carriage return followed by a line feed would read as one "\r\n" ending and swallow
// the line after it, so a line inserted before a line feed ends in "\r\n" instead.
void IniDocument::InsertLine(std::size_t offset, std::string_view content) {
  const std::string ending = NewLineEnding();
  // An empty text, or one holding just a byte-order mark, has no line to close, so no ending is
  // put before the first line added.
  const bool lastLineOpen =
      offset == text_.size() && offset > bodyStart_ && IniLineEnding(text_).empty();
  std::string inserted = lastLineOpen ? ending : std::string();
  inserted += content;
  const bool beforeLineFeed = offset < text_.size() && text_[offset] == '\n';
  inserted += ending == "\r" && beforeLineFeed ? "\r\n" : ending;
  text_.insert(offset, inserted);
}

bool IniDocument::Set(std::string_view section, std::string_view ident, std::string_view value) {
  if (!IsStorableIniSection(section) || !IsStorableIniKey(ident) || !IsStorableIniValue(value)) {
    return false;
  }
  const Place place = Locate(section, ident);
  if (place.key) {
    const std::string_view line = TextOf(*place.key);
    const std::size_t valueStart = ClassifyIniLine(line).valueStart;
    const std::size_t contentEnd = line.size() - IniLineEnding(line).size();
    // The replaced span runs up to the line ending, trailing blanks included. In "  Size = 12
    // \r\n" the value starts at 9 and the content ends at 12, so storing 7 gives "  Size = 7\r\n".
    text_.replace(place.key->begin + valueStart, contentEnd - valueStart, value);
    return true;
  }
  const std::string keyLine = std::string(ident) + "=" + std::string(value);
  if (!place.header) {
    InsertLine(text_.size(), "[" + std::string(section) + "]");
    // The size is read anew, as the first insertion moved the end; the section line brought its
    // own ending, so none is put in between.
    InsertLine(text_.size(), keyLine);
    return true;
  }
  InsertLine(place.lastKey ? place.lastKey->end : place.header->end, keyLine);
  return true;
}
