// Classifies settings-file lines and decides which names and values fit in one.
#include "platform/settings/line.h"

namespace {

// Splits text into lines and sorts each into comment, section, key or other, without copying:
// names and values are views into the caller's text. IniLineEnd finds where a line stops, and
// ClassifyIniLine strips the ending and picks the kind. The IsStorable functions turn down names
// that the classifier would read back differently, and values with line breaks, so they must
// change together with it.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kLineBreaks = "\r\n";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Just the 26 ASCII capitals change, whatever the locale, so the bytes of a UTF-8 letter outside
// ASCII compare as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasBlankEnds(std::string_view name) {
  return !name.empty() && TrimBlanks(name).size() != name.size();
}

bool Contains(std::string_view text, std::string_view anyOf) {
  return text.find_first_of(anyOf) != std::string_view::npos;
}

IniLine ClassifyKey(std::string_view content, std::size_t equals) {
  IniLine line;
  line.kind = IniLine::Kind::Key;
  line.name = TrimBlanks(content.substr(0, equals));
  const std::size_t afterEquals = equals + 1;
  const std::size_t valueStart = content.find_first_not_of(kBlanks, afterEquals);
  // With nothing but blanks after the '=', the value begins at the content's end, 4 for "a=  ", so
  // a new value can be written there.
  line.valueStart = valueStart == std::string_view::npos ? content.size() : valueStart;
  line.value = TrimBlanks(content.substr(line.valueStart));
  return line;
}

}  // namespace

std::string_view IniLineEnding(std::string_view line) {
  // Tested before the single characters, since "\r\n" also ends in '\n' and would lose its '\r'.
  if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n")
    return line.substr(line.size() - 2);
  if (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    return line.substr(line.size() - 1);
  return {};
}

std::size_t IniLineEnd(std::string_view text, std::size_t begin) {
  for (std::size_t i = begin; i < text.size(); ++i) {
    if (text[i] == '\n') return i + 1;
    if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
  }
  return text.size();
}

IniLine ClassifyIniLine(std::string_view line) {
  const std::string_view content = line.substr(0, line.size() - IniLineEnding(line).size());
  const std::size_t first = content.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  if (content[first] == ';') return {IniLine::Kind::Comment, {}, {}, 0};
  if (content[first] == '[') {
    const std::size_t close = content.find(']', first);
    if (close != std::string_view::npos) {
      return {
          IniLine::Kind::Section, TrimBlanks(content.substr(first + 1, close - first - 1)), {}, 0};
    }
  }
  // A '[' without a ']' falls through to here, so "[a=1" is a key named "[a" with value "1".
  const std::size_t equals = content.find('=');
  if (equals != std::string_view::npos) return ClassifyKey(content, equals);
  return {};
}

bool IniNamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsStorableIniSection(std::string_view name) {
  return !Contains(name, kLineBreaks) && !Contains(name, "]") && !HasBlankEnds(name);
}

bool IsStorableIniKey(std::string_view name) {
  if (Contains(name, kLineBreaks) || Contains(name, "=") || HasBlankEnds(name)) return false;
  // The empty name passes, as "=5" reads back as a key with no name; testing it first also keeps
  // front() from an empty view.
  return name.empty() || (name.front() != ';' && name.front() != '[');
}

bool IsStorableIniValue(std::string_view value) { return !Contains(value, kLineBreaks); }
