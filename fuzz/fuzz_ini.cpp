// Feeds arbitrary bytes to the settings-file reader and editor and checks what must always hold.
//
// Input: a section, a key and a value (each a FuzzedDataProvider random-length string, ended
// by a backslash and one more byte), then the file's content.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/document.h"
#include "platform/settings/line.h"
#include "platform/settings/value.h"

namespace {

// These caps bound only the three strings drawn first; whatever bytes they leave become the file's
// content.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxValueLength = 300;
// Eight hex digits are exactly 32 bits, so a text that passes this limit cannot overflow the
// conversion or lose bits in the cast to uint32_t.
constexpr std::size_t kMaxHexDigits = 8;

// Aborting makes the fuzzer record the input as a crash, and unlike assert the check stays active
// when NDEBUG is defined.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

IniDocument DocumentOf(const std::string& text) {
  std::istringstream in(text);
  return IniDocument::Read(in);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Blanks inside the text survive: for " a b" plus a tab, first is 1 and the last non-blank is 3,
// so three characters, "a b", are kept. Text of blanks alone gives an empty string.
std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// True for empty text, so callers must rule that out first. The predicate's int result is compared
// with 0 because the ctype functions promise only a non-zero value for a match.
template <class Predicate>
bool AllOf(const std::string& text, Predicate predicate) {
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return predicate(static_cast<unsigned char>(c)) != 0; });
}

// The integer rule again, written another way: split the text by shape, then let the C library
// do the arithmetic.
std::optional<std::int32_t> ExpectedInteger(std::string text) {
  // Only spaces are skipped here; a leading tab stays in the text and fails the digit test later.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  text.erase(0, first);
  // The 0x form is recognised only before any sign is removed. So "-0x10" loses its sign, is
  // treated as decimal and fails at the x, while "-$10" is accepted as -16.
  const bool zeroX = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const bool negative = !zeroX && text[0] == '-';
  if (!zeroX && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
  const bool dollar = !zeroX && !text.empty() && text[0] == '$';
  const std::string digits = text.substr(zeroX ? 2 : dollar ? 1 : 0);
  // Catches a prefix or sign with nothing after it, such as "0x", "$" or "-".
  if (digits.empty()) return std::nullopt;

  if (zeroX || dollar) {
    if (digits.size() > kMaxHexDigits || !AllOf(digits, ::isxdigit)) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    // Negation is done unsigned, where it wraps instead of overflowing: "$FFFFFFFF" reads as -1
    // and "-$FFFFFFFF" as 1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (!AllOf(digits, ::isdigit)) return std::nullopt;
  // strtoll sets errno on overflow but never clears it, so a stale ERANGE would reject a good
  // number.
  errno = 0;
  // The sign goes back on before the conversion, so that -2147483648 passes the range test while
  // 2147483648 does not.
  const long long value = std::strtoll(((negative ? "-" : "") + digits).c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void CheckInteger(const std::string& text) {
  std::int32_t parsed = 0;
  const bool ok = ParseIniInteger(text, parsed);
  const auto expected = ExpectedInteger(text);
  // This check must come first: once it holds, a successful parse guarantees that expected has a
  // value to dereference below.
  Require(ok == expected.has_value(), "ParseIniInteger accepts exactly the integers");
  Require(!ok || parsed == *expected, "ParseIniInteger reads the right number");
}

struct Entry {
  std::string section;
  std::string ident;
  std::string value;
};

struct Expected {
  std::vector<Entry> readable;     // what lookups must find, one entry per section and key
  std::set<std::string> sections;  // lower-cased names of the sections present
};

// Which keys a lookup must find, worked out in one pass: the first key of a name in the first
// section of a name; everything else is shadowed.
Expected ExpectedEntries(const IniDocument& document) {
  Expected expected;
  bool inFirstSection = false;
  std::string section;
  std::set<std::string> keysSeen;
  for (const std::string& raw : document.Lines()) {
    const IniLine line = ClassifyIniLine(raw);
    if (line.kind == IniLine::Kind::Section) {
      section = std::string(line.name);
      // The insert fails for a section name already seen in any letter case, which shadows that
      // whole later section. For [A] with x=1 and X=2, then [a] with y=3, only x=1 is readable.
      // Keys before the first section line are skipped too, as the flag starts false.
      inFirstSection = expected.sections.insert(Lower(section)).second;
      keysSeen.clear();
    } else if (line.kind == IniLine::Kind::Key && inFirstSection &&
               keysSeen.insert(Lower(line.name)).second) {
      expected.readable.push_back({section, std::string(line.name), std::string(line.value)});
    }
  }
  return expected;
}

bool SameEntry(const Entry& entry, const std::string& section, const std::string& ident) {
  return Lower(entry.section) == Lower(section) && Lower(entry.ident) == Lower(ident);
}

void CheckLookups(const IniDocument& document, const Expected& expected) {
  for (const Entry& entry : expected.readable) {
    Require(document.Find(entry.section, entry.ident) == entry.value,
            "a lookup finds the first key of the first section");
    CheckInteger(entry.value);
  }
}

// Everything but the edited key line, and a section line added for it, stays byte for byte;
// a last line without an ending may gain one.
void CheckUntouchedLines(const IniDocument& before, const IniDocument& after,
                         const Expected& expected, const std::string& section,
                         const std::string& ident) {
  // The two indices refer to different documents, so they can be compared only because a rewrite
  // must not move the line.
  const auto oldLine = before.KeyLine(section, ident);
  const auto newLine = after.KeyLine(section, ident);
  Require(newLine.has_value(), "the written key can be found");
  std::vector<std::string> old = before.Lines();
  std::vector<std::string> rest = after.Lines();
  if (oldLine) {
    Require(*oldLine == *newLine, "an existing key is rewritten in place");
    Require(IniLineEnding(old[*oldLine]) == IniLineEnding(rest[*newLine]),
            "a rewritten line keeps its ending");
    old.erase(old.begin() + static_cast<std::ptrdiff_t>(*oldLine));
  }
  // With the edited key taken out of both lists, the remaining lines should match index by index.
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*newLine));
  if (!oldLine && expected.sections.count(Lower(section)) == 0) {
    // Three old lines plus a new section put the header at index 3 and the key at 4; with the key
    // erased, size is 4, equal to its old index.
    Require(*newLine == rest.size(), "a new section's key is the last line");
    const IniLine header = ClassifyIniLine(rest.back());
    Require(header.kind == IniLine::Kind::Section && header.name == section,
            "a new section line goes at the end");
    rest.pop_back();
  }
  Require(rest.size() == old.size(), "no other line is added or removed");
  for (std::size_t i = 0; i < old.size(); ++i) {
    // Only the last old line may differ, and only by one added line ending, because text appended
    // after it has to start on a new line.
    const bool gainedEnding =
        i + 1 == old.size() && IniLineEnding(old[i]).empty() &&
        (rest[i] == old[i] + "\n" || rest[i] == old[i] + "\r\n" || rest[i] == old[i] + "\r");
    Require(rest[i] == old[i] || gainedEnding, "other lines stay as they were");
  }
}

void CheckEdit(const IniDocument& document, const Expected& expected, const std::string& section,
               const std::string& ident, const std::string& value) {
  // The edit is made on a copy, so the original stays available for comparison.
  IniDocument edited = document;
  const bool storable =
      IsStorableIniSection(section) && IsStorableIniKey(ident) && IsStorableIniValue(value);
  Require(edited.Set(section, ident, value) == storable,
          "Set refuses exactly what cannot be stored");
  if (!storable) {
    Require(edited.Text() == document.Text(), "a refused Set changes nothing");
    return;
  }
  // Compared with the trimmed value, since blanks around a value do not survive being read back.
  Require(edited.Find(section, ident) == TrimBlanks(value), "a written value reads back");
  const std::string_view byteOrderMark = "\xEF\xBB\xBF";
  // Calling rfind with position 0 tests only the start of the text, so this reads: if the mark was
  // there before, it is there after.
  Require(
      document.Text().rfind(byteOrderMark, 0) != 0 || edited.Text().rfind(byteOrderMark, 0) == 0,
      "a byte-order mark stays at the start");
  // Parsing the produced text again catches an edit that looks right in memory but would read
  // differently from a file.
  Require(DocumentOf(edited.Text()).Find(section, ident) == TrimBlanks(value),
          "a written value reads back from text");
  CheckUntouchedLines(document, edited, expected, section, ident);
  for (const Entry& entry : expected.readable) {
    if (SameEntry(entry, section, ident)) continue;
    Require(edited.Find(entry.section, entry.ident) == entry.value, "other keys keep their values");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(kMaxNameLength);
  const std::string ident = input.ConsumeRandomLengthString(kMaxNameLength);
  const std::string value = input.ConsumeRandomLengthString(kMaxValueLength);
  // Must be consumed last, as it takes everything that is left.
  const std::string text = input.ConsumeRemainingBytesAsString();

  const IniDocument document = DocumentOf(text);
  // Checked before the rest because the edit checks compare documents through Text().
  Require(document.Text() == text, "reading keeps every byte");
  const Expected expected = ExpectedEntries(document);
  CheckLookups(document, expected);
  // Tests the integer parser on the raw value, even when the content holds no readable key.
  CheckInteger(value);
  CheckEdit(document, expected, section, ident, value);
  return 0;
}
