// Reads and edits a settings file's text line by line.
#include "platform/ini_document.h"

#include <istream>
#include <iterator>

#include "platform/ini_line.h"

namespace {

// Keeps the text as raw lines, endings included, and classifies a line afresh each time it is
// looked at, so no parsed copy can fall out of step with the text. Find and Set both locate a key
// through KeyLine, so a value is written to the line it would be read from. Set checks all three
// strings before it touches the lines.
constexpr std::string_view kDefaultLineEnding = "\n";

bool IsSection(const IniLine& line) { return line.kind == IniLine::Kind::Section; }
bool IsKey(const IniLine& line) { return line.kind == IniLine::Kind::Key; }

}  // namespace

IniDocument IniDocument::Read(std::istream& in) {
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  IniDocument document;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    // One past the newline, so the ending stays with its line: "a=1\nb" gives "a=1\n" and "b", and
    // empty text gives no lines.
    const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
    document.lines_.push_back(text.substr(start, end - start));
    start = end;
  }
  return document;
}

std::string IniDocument::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line;
  return text;
}

std::optional<std::size_t> IniDocument::SectionLine(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const IniLine line = ClassifyIniLine(lines_[i]);
    if (IsSection(line) && IniNamesEqual(line.name, section)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::KeyLine(std::string_view section,
                                                std::string_view ident) const {
  const auto header = SectionLine(section);
  if (!header) return std::nullopt;
  for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
    const IniLine line = ClassifyIniLine(lines_[i]);
    // Any section line ends the search, even one repeating this section's name.
    if (IsSection(line)) break;
    if (IsKey(line) && IniNamesEqual(line.name, ident)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section,
                                             std::string_view ident) const {
  const auto index = KeyLine(section, ident);
  if (!index) return std::nullopt;
  return std::string(ClassifyIniLine(lines_[*index]).value);
}

std::string IniDocument::NewLineEnding() const {
  for (const std::string& line : lines_) {
    const std::string_view ending = IniLineEnding(line);
    if (!ending.empty()) return std::string(ending);
  }
  return std::string(kDefaultLineEnding);
}

void IniDocument::InsertLine(std::size_t index, std::string text) {
  const std::string ending = NewLineEnding();
  // Without this the new line would run on from an unended last one: "a=1" and "b=2" would become
  // "a=1b=2".
  if (index > 0 && IniLineEnding(lines_[index - 1]).empty()) lines_[index - 1] += ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), text + ending);
}

bool IniDocument::Set(std::string_view section, std::string_view ident, std::string_view value) {
  if (!IsStorableIniSection(section) || !IsStorableIniKey(ident) || !IsStorableIniValue(value)) {
    return false;
  }
  std::string keyLine = std::string(ident) + "=" + std::string(value);

  if (const auto existing = KeyLine(section, ident)) {
    std::string& line = lines_[*existing];
    const std::string ending(IniLineEnding(line));
    // Replaces all from valueStart up to the ending: with valueStart 4, "k = 1\r\n" set to 25
    // becomes "k = 25\r\n".
    line = line.substr(0, ClassifyIniLine(line).valueStart) + std::string(value) + ending;
    return true;
  }

  const auto header = SectionLine(section);
  if (!header) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), std::move(keyLine));
    return true;
  }

  // Starting at the header makes a section without keys take the new line directly below it. With
  // the header at 3 and keys at 4 and 6, the line goes in at 7, above any blank lines or comments
  // that follow.
  std::size_t after = *header;
  for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
    const IniLine line = ClassifyIniLine(lines_[i]);
    if (IsSection(line)) break;
    if (IsKey(line)) after = i;
  }
  InsertLine(after + 1, std::move(keyLine));
  return true;
}
