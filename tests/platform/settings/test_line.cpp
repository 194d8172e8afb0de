// What a settings-file line is, and which names and values fit in one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/settings/line.h"

namespace {

using Kind = IniLine::Kind;

// Checks the rules for a single line, apart from any document: its kind, name and value, where it
// ends, when two names are equal, and what may be written. The table pairs a raw line with the
// expected parts, which stay empty where the kind has none. The storable checks mirror the
// classifier: a name or value is refused if its line would be read back as something else.
struct LineCase {
  std::string line;
  Kind kind;
  std::string name;
  std::string value;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) {
  return out << testing::PrintToString(c.line);
}

class ClassifyIniLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ClassifyIniLineTest, FindsKindNameAndValue) {
  const LineCase& c = GetParam();
  const IniLine line = ClassifyIniLine(c.line);
  EXPECT_EQ(line.kind, c.kind);
  EXPECT_EQ(line.name, c.name);
  EXPECT_EQ(line.value, c.value);
}

// A section name runs to the first closing bracket, so "[Con]fig]" gives Con and the rest is
// ignored. A complete pair of brackets wins over an equals sign, but "[Size=12" lacks the closing
// one and is a key. A key splits at its first equals sign, and only a semicolon starts a comment.
const LineCase kLines[] = {
    {"[Config]\n", Kind::Section, "Config", ""},
    {"  [ Config ]  \r\n", Kind::Section, "Config", ""},
    {"[Config] ; note\n", Kind::Section, "Config", ""},
    {"[Con]fig]\n", Kind::Section, "Con", ""},
    {"[]\n", Kind::Section, "", ""},
    {"[a=b]\n", Kind::Section, "a=b", ""},
    {"[Config", Kind::Other, "", ""},
    {"[Size=12\n", Kind::Key, "[Size", "12"},
    {"Flitts=30\n", Kind::Key, "Flitts", "30"},
    {"Flitts=30", Kind::Key, "Flitts", "30"},
    {"  Size = 12 \t\r\n", Kind::Key, "Size", "12"},
    {"Size=\r\n", Kind::Key, "Size", ""},
    {"Size=a=b\n", Kind::Key, "Size", "a=b"},
    {"Size=\"12\" ; twelve\n", Kind::Key, "Size", "\"12\" ; twelve"},
    {"=12\n", Kind::Key, "", "12"},
    {"; Size=12\n", Kind::Comment, "", ""},
    {"   ;[Config]\n", Kind::Comment, "", ""},
    {"# Size=12\n", Kind::Key, "# Size", "12"},
    {"\n", Kind::Other, "", ""},
    {" \t\r\n", Kind::Other, "", ""},
    {"", Kind::Other, "", ""},
    {"just words\n", Kind::Other, "", ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, ClassifyIniLineTest, testing::ValuesIn(kLines));

TEST(IniLineEnding, IsWhatEndsTheLine) {
  EXPECT_EQ(IniLineEnding("a=1\r\n"), "\r\n");
  EXPECT_EQ(IniLineEnding("a=1\n"), "\n");
  EXPECT_EQ(IniLineEnding("a=1\r"), "\r");
  EXPECT_EQ(IniLineEnding("a=1"), "");
  EXPECT_EQ(IniLineEnding(""), "");
}

TEST(IniLineEnd, EndsAtALineFeedACrLfOrALoneReturn) {
  // Begin and end are offsets into the whole text, and the end lies just past the line ending. In
  // "a\r\r\nb" the line from 0 ends at 2, after the lone return, and the one from 2 ends at 4.
  // Without an ending, the text's length is the end.
  const struct {
    const char* text;
    std::size_t begin;
    std::size_t end;
  } cases[] = {
      {"a=1\nb", 0, 4},   {"a=1\r\nb", 0, 5}, {"a=1\rb", 0, 4}, {"a=1\r", 0, 4}, {"a\r\r\nb", 0, 2},
      {"a\r\r\nb", 2, 4}, {"\n\n", 1, 2},     {"a=1", 0, 3},    {"a\nb", 2, 3},  {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniLineEnd(c.text, c.begin), c.end)
        << testing::PrintToString(c.text) << " from " << c.begin;
  }
}

TEST(IniNamesEqual, IgnoresAsciiCaseOnly) {
  EXPECT_TRUE(IniNamesEqual("Config", "CONFIG"));
  EXPECT_TRUE(IniNamesEqual("flitts", "Flitts"));
  EXPECT_FALSE(IniNamesEqual("Config", "Config "));
  EXPECT_FALSE(IniNamesEqual("Size", "Siz"));
  // The second bytes differ by 0x20, just as ASCII capitals and small letters do, but bytes
  // outside ASCII are not folded.
  EXPECT_FALSE(IniNamesEqual("\xC3\xA9", "\xC3\x89"));
  // These two also differ by 0x20 without being letters, so folding by that bit alone would
  // wrongly match them.
  EXPECT_FALSE(IniNamesEqual("[", "{"));
}

TEST(IsStorable, AcceptsWhatReadsBackTheSame) {
  EXPECT_TRUE(IsStorableIniSection("Config"));
  EXPECT_TRUE(IsStorableIniSection("two words"));
  EXPECT_TRUE(IsStorableIniSection(""));
  EXPECT_TRUE(IsStorableIniKey("Flitts"));
  EXPECT_TRUE(IsStorableIniKey("a]b"));
  EXPECT_TRUE(IsStorableIniKey(""));
  EXPECT_TRUE(IsStorableIniValue(""));
  // Blanks at the ends are accepted in a value although reading drops them; names are held to a
  // stricter rule.
  EXPECT_TRUE(IsStorableIniValue(" padded ; \"quoted\" = "));
}

TEST(IsStorable, RefusesWhatWouldReadBackOtherwise) {
  for (const char* name : {"Con]fig", " Config", "Config\t", "Con\nfig", "Config\r"}) {
    EXPECT_FALSE(IsStorableIniSection(name)) << testing::PrintToString(name);
  }
  // A leading bracket is refused because the value could complete it: "[Size" with the value "a]"
  // would read as a section.
  for (const char* name : {"Si=ze", ";Size", "[Size", " Size", "Size ", "Si\nze", "Size\r"}) {
    EXPECT_FALSE(IsStorableIniKey(name)) << testing::PrintToString(name);
  }
  for (const char* value : {"1\n", "1\r", "1\r\n2"}) {
    EXPECT_FALSE(IsStorableIniValue(value)) << testing::PrintToString(value);
  }
}

}  // namespace
