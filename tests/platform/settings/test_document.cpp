// Reading and editing settings-file text line by line, without files.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings/document.h"
#include "tests/platform/settings/inifile_fixture.h"

namespace {

// Feeds texts through IniDocument in memory and compares the result byte for byte. This helper is
// the reading path: a stream goes into IniDocument::Read, and the tests then look at the text, the
// split lines, the values found and the line numbers. Editing tests call Set and compare the whole
// text afterwards, so a change outside the wanted line shows up as well. Two tables drive the
// parameterized suites, one for finding and one for setting, and both expect the first matching
// section and key to win.
IniDocument DocumentOf(const std::string& text) {
  std::istringstream in(text);
  return IniDocument::Read(in);
}

TEST(IniDocumentRead, GivesBackEveryByte) {
  // The last text is given with its length, because a string built from a plain literal would stop
  // at the first zero byte: three letters, a zero, six characters, a line feed and a final zero
  // make 12.
  const std::string texts[] = {
      "",
      "\n",
      "[Config]\nFlitts=30\nSize=12\nWasps=2\n",
      "[Config]\r\nFlitts=30\r\n; no final line break",
      "mixed\r\nendings\nand\ra lone return\r\n\n\n",
      std::string("nul\0byte=1\n\0", 12),
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(DocumentOf(text).Text(), text) << testing::PrintToString(text);
  }
}

TEST(IniDocumentRead, SplitsAfterEachLineFeed) {
  const IniDocument document = DocumentOf("a\r\nb\n\nc");
  EXPECT_EQ(document.Lines(), (std::vector<std::string>{"a\r\n", "b\n", "\n", "c"}));
}

TEST(IniDocumentRead, SplitsAfterALoneReturnToo) {
  // A return pairs only with a line feed directly after it. In "d\r\r\n" the first return
  // therefore ends the line of d, and the second joins the line feed as an empty line of its own.
  const IniDocument document = DocumentOf("a\rb\r\nc\n\rd\r\r\n");
  EXPECT_EQ(document.Lines(),
            (std::vector<std::string>{"a\r", "b\r\n", "c\n", "\r", "d\r", "\r\n"}));
}

TEST(IniDocumentRead, LeavesAByteOrderMarkOutOfTheFirstLine) {
  const std::string text = "\xEF\xBB\xBF[Config]\r\nSize=8\r\n";
  const IniDocument document = DocumentOf(text);
  EXPECT_EQ(document.Text(), text);
  EXPECT_EQ(document.Lines(), (std::vector<std::string>{"[Config]\r\n", "Size=8\r\n"}));
  EXPECT_EQ(document.Find("Config", "Size"), "8");
  // Two of the mark's three bytes are no mark and stay in the line, which then does not start with
  // a bracket. No section opens, so Size has none to be found in.
  EXPECT_EQ(DocumentOf("\xEF\xBB[Config]\nSize=8\n").Find("Config", "Size"), std::nullopt);
  // The full mark counts only at the very start of the text; after a line feed it is ordinary text
  // and spoils the section line in the same way.
  EXPECT_EQ(DocumentOf("\n\xEF\xBB\xBF[Config]\nSize=8\n").Find("Config", "Size"), std::nullopt);
}

TEST(IniDocumentRead, FindsKeysInAFileOfLoneReturns) {
  const IniDocument document = DocumentOf("[Other]\rSize=1\r[Config]\rFlitts=45\rSize=8\r");
  EXPECT_EQ(document.Find("Config", "Flitts"), "45");
  EXPECT_EQ(document.Find("Config", "Size"), "8");
  // Line numbers count from zero over the whole text: [Other] is 0, its Size is 1, [Config] is 2,
  // Flitts is 3 and Size is 4.
  EXPECT_EQ(document.KeyLine("Config", "Size"), 4u);
}

struct FindCase {
  std::string section;
  std::string ident;
  // Nothing means that the key was not found, while an empty string means that it was found with
  // an empty value, as Size is in the fixture.
  std::optional<std::string> expected;
};

// GoogleTest prints a parameter with this operator, so a failing case is named by section and key.
std::ostream& operator<<(std::ostream& out, const FindCase& c) {
  return out << c.section << '/' << c.ident;
}

// Comments, keys above the first section, a repeated key, a repeated section, odd spacing.
const char kFindFixture[] =
    "; settings\r\n"
    "Stray=1\r\n"
    "[Other]\r\n"
    "Flitts=99\r\n"
    "[ config ]\r\n"
    "  flitts = 45 \r\n"
    "Size=\r\n"
    "Wasps=3\r\n"
    "Wasps=4\r\n"
    ";Hidden=5\r\n"
    "Note=\"quoted\" ; not a comment\r\n"
    "[Config]\r\n"
    "Extra=1\r\n";

class IniDocumentFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(IniDocumentFindTest, FindsFirstKeyOfFirstSection) {
  const FindCase& c = GetParam();
  const IniDocument document = DocumentOf(kFindFixture);
  EXPECT_EQ(document.Find(c.section, c.ident), c.expected);
}

// The section [ config ] matches Config because blanks and case are ignored. Extra stands only in
// the second [Config], which is not searched once the first has matched. Stray lies above every
// section and cannot be reached, not even with an empty section name.
const FindCase kFindCases[] = {
    {"Config", "Flitts", "45"},
    {"CONFIG", "FLITTS", "45"},
    {"Config", "Size", ""},
    {"Config", "Wasps", "3"},
    {"Config", "Note", "\"quoted\" ; not a comment"},
    {"Other", "Flitts", "99"},
    {"Config", "Extra", std::nullopt},
    {"Config", "Stray", std::nullopt},
    {"Config", "Hidden", std::nullopt},
    {"Config", ";Hidden", std::nullopt},
    {"Config", "Siz", std::nullopt},
    {"Missing", "Flitts", std::nullopt},
    {"", "Stray", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Fixture, IniDocumentFindTest, testing::ValuesIn(kFindCases));

struct SetCase {
  const char* what;
  std::string before;
  std::string section;
  std::string ident;
  std::string value;
  std::string after;
};

std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.what; }

class IniDocumentSetTest : public testing::TestWithParam<SetCase> {};

// New lines in a text without line endings of its own end in a line feed here, whatever the
// system's (NewLinesTakeTheDocumentsEndingWhereTheTextHasNone).
TEST_P(IniDocumentSetTest, ChangesOnlyWhatItMust) {
  const SetCase& c = GetParam();
  IniDocument document(c.before, "\n");
  // A refused Set ends the case here, as comparing texts would tell nothing more.
  ASSERT_TRUE(document.Set(c.section, c.ident, c.value));
  EXPECT_EQ(document.Text(), c.after);
  // The text may look right and still read back wrongly, so the value is also fetched the way a
  // caller would get it.
  EXPECT_EQ(document.Find(c.section, c.ident), c.value);
}

// A change in place keeps everything up to the value, drops the blanks behind the old value and
// keeps the line's ending: "  size = 12  \n" becomes "  size = 8\n". A new key goes after the last
// key of its section, or right after the section line if there is none, so that trailing blank
// lines and comments stay below it. A last line without an ending gets one only when something is
// added after it.
const SetCase kSetCases[] = {
    {"new file", "", "Config", "Flitts", "30", "[Config]\nFlitts=30\n"},
    {"key after the last one", "[Config]\nFlitts=30\n", "Config", "Size", "12",
     "[Config]\nFlitts=30\nSize=12\n"},
    {"in place, CRLF kept", "[Config]\r\nSize=12\r\nWasps=2\r\n", "Config", "Size", "8",
     "[Config]\r\nSize=8\r\nWasps=2\r\n"},
    {"in place, spelling and spacing kept", "[Config]\n  size = 12  \n", "CONFIG", "Size", "8",
     "[Config]\n  size = 8\n"},
    {"in place, empty value", "[Config]\nSize=\n", "Config", "Size", "8", "[Config]\nSize=8\n"},
    {"in place, last line without ending", "[Config]\nSize=12", "Config", "Size", "8",
     "[Config]\nSize=8"},
    {"new key before trailing blank and comment lines",
     "[Config]\nFlitts=30\n\n; next\n[Other]\nA=1\n", "Config", "Wasps", "2",
     "[Config]\nFlitts=30\nWasps=2\n\n; next\n[Other]\nA=1\n"},
    {"new key right after a keyless section line", "[Config]\n; nothing yet\n[Other]\n", "Config",
     "Size", "12", "[Config]\nSize=12\n; nothing yet\n[Other]\n"},
    {"new key after a last line without ending", "[Config]\nFlitts=30", "Config", "Size", "12",
     "[Config]\nFlitts=30\nSize=12\n"},
    {"new section at the end", "; mine\n[Other]\nA=1\n", "Config", "Flitts", "30",
     "; mine\n[Other]\nA=1\n[Config]\nFlitts=30\n"},
    {"new section after a last line without ending", "[Other]\nA=1", "Config", "Flitts", "30",
     "[Other]\nA=1\n[Config]\nFlitts=30\n"},
    {"new lines take the file's CRLF", "[Other]\r\nA=1\r\n", "Config", "Flitts", "30",
     "[Other]\r\nA=1\r\n[Config]\r\nFlitts=30\r\n"},
    {"first of two same-named sections", "[Config]\nA=1\n[config]\nSize=1\n", "Config", "Size", "8",
     "[Config]\nA=1\nSize=8\n[config]\nSize=1\n"},
    {"first of two same-named keys", "[Config]\nSize=1\nSize=2\n", "Config", "Size", "8",
     "[Config]\nSize=8\nSize=2\n"},
    {"keys above every section left alone", "Size=1\n[Config]\n", "Config", "Size", "8",
     "Size=1\n[Config]\nSize=8\n"},
    {"commented-out key left alone", "[Config]\n;Size=1\n", "Config", "Size", "8",
     "[Config]\nSize=8\n;Size=1\n"},
    {"string value", "[Config]\n", "Config", "Name", "two words; \"quoted\"",
     "[Config]\nName=two words; \"quoted\"\n"},
    {"byte-order mark kept, in place", "\xEF\xBB\xBF[Config]\nSize=12\n", "Config", "Size", "8",
     "\xEF\xBB\xBF[Config]\nSize=8\n"},
    {"byte-order mark kept, new key", "\xEF\xBB\xBF[Config]\r\n", "Config", "Size", "8",
     "\xEF\xBB\xBF[Config]\r\nSize=8\r\n"},
    {"nothing but a byte-order mark", "\xEF\xBB\xBF", "Config", "Size", "8",
     "\xEF\xBB\xBF[Config]\nSize=8\n"},
    {"lone returns, in place", "[Config]\rSize=12\rWasps=2\r", "Config", "Size", "8",
     "[Config]\rSize=8\rWasps=2\r"},
    {"lone returns, new key", "[Config]\rFlitts=30\r\r[Other]\r", "Config", "Size", "12",
     "[Config]\rFlitts=30\rSize=12\r\r[Other]\r"},
    {"lone returns, new section", "; mine\r[Other]\rA=1", "Config", "Flitts", "30",
     "; mine\r[Other]\rA=1\r[Config]\rFlitts=30\r"},
    {"lone return style before a line feed", "[Config]\rA=1\r\n\n", "Config", "B", "2",
     "[Config]\rA=1\r\nB=2\r\n\n"},
};
INSTANTIATE_TEST_SUITE_P(Edits, IniDocumentSetTest, testing::ValuesIn(kSetCases));

// A text with a line ending of its own gives it to new lines; one with none gives them the
// document's, which is the system's unless another is given.
TEST(IniDocumentSet, NewLinesTakeTheDocumentsEndingWhereTheTextHasNone) {
  const struct {
    const char* before;
    const char* after;  // '|' stands for the document's line ending
  } cases[] = {
      {"", "[Config]|Size=8|"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF[Config]|Size=8|"},
      {"[Config]", "[Config]|Size=8|"},
      {"; mine", "; mine|[Config]|Size=8|"},
      {"[Config]\r\nA=1", "[Config]\r\nA=1\r\nSize=8\r\n"},
      {"; mine\n[Other]", "; mine\n[Other]\n[Config]\nSize=8\n"},
  };
  // Each of the four endings is tried on each of the six texts. The last two texts hold line
  // endings already, so their results contain no bar and must come out the same in all four
  // rounds.
  const struct {
    std::optional<std::string> given;
    std::string ending;
  } endings[] = {{std::nullopt, inifile_test::kSystemLineEnd}, {"\n", "\n"}, {"\r\n", "\r\n"},
                 {"\r", "\r"}};
  for (const auto& e : endings) {
    for (const auto& c : cases) {
      IniDocument document = e.given ? IniDocument(c.before, *e.given) : IniDocument(c.before);
      ASSERT_TRUE(document.Set("Config", "Size", "8"));
      std::string after = c.after;
      // The search goes on from the replaced spot; this terminates because no ending contains a
      // bar itself.
      for (std::size_t bar = after.find('|'); bar != std::string::npos; bar = after.find('|', bar))
        after.replace(bar, 1, e.ending);
      EXPECT_EQ(document.Text(), after) << testing::PrintToString(c.before) << " given "
                                        << testing::PrintToString(e.given.value_or("nothing"));
    }
  }
  // A document made by Read is given no ending, so it must fall back to the system's as well.
  IniDocument read = DocumentOf("");
  ASSERT_TRUE(read.Set("Config", "Size", "8"));
  EXPECT_EQ(read.Text(), inifile_test::InSystemLines("[Config]\nSize=8\n"));
}

TEST(IniDocumentSet, ReadsBackAValueWithoutItsEndBlanks) {
  IniDocument document = DocumentOf("");
  // Set accepts the padded value; the blanks are lost on reading, since whatever surrounds a value
  // counts as spacing.
  ASSERT_TRUE(document.Set("Config", "Name", "  padded\t "));
  EXPECT_EQ(document.Find("Config", "Name"), "padded");
}

TEST(IniDocumentSet, RefusesWhatCannotBeStoredAndChangesNothing) {
  // CRLF endings and a present Size make a partial edit visible, whether it changes the old value
  // or adds a line.
  const std::string before = "[Config]\r\nSize=12\r\n";
  const struct {
    const char* section;
    const char* ident;
    // Each entry would read back as something else. "Si=ze" would become the key Si, ";Size" a
    // comment, and "Size " would lose its blank and no longer match the name asked for. A line
    // break in the value would start a new line.
    const char* value;
  } refused[] = {
      {"Con]fig", "Size", "1"}, {"Config\n", "Size", "1"},   {" Config", "Size", "1"},
      {"Config", "Si=ze", "1"}, {"Config", ";Size", "1"},    {"Config", "[Size", "1"},
      {"Config", "Size ", "1"}, {"Config", "Size", "1\r\n"}, {"Config", "Size", "a\nb"},
  };
  for (const auto& r : refused) {
    IniDocument document = DocumentOf(before);
    EXPECT_FALSE(document.Set(r.section, r.ident, r.value))
        << testing::PrintToString(r.section) << '/' << testing::PrintToString(r.ident);
    EXPECT_EQ(document.Text(), before);
  }
}

TEST(IniDocumentKeyLine, PointsAtTheLineFindReads) {
  const IniDocument document = DocumentOf(kFindFixture);
  // Wasps=3 is the eighth line, number 7 when counting from zero; the repeated Wasps=4 below it is
  // passed over.
  EXPECT_EQ(document.KeyLine("Config", "Wasps"), 7u);
  EXPECT_EQ(document.KeyLine("Other", "Flitts"), 3u);
  EXPECT_EQ(document.KeyLine("Config", "Extra"), std::nullopt);
}

}  // namespace
