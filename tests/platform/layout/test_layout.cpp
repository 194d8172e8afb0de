// The layout reader: values of every kind, nesting, and errors with their lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/layout/layout.h"
#include "platform/layout/resource.h"

namespace {

using Kind = TPropertyValue::Kind;

// ---- values ----

struct ValueCase {
  const char* written;
  Kind kind;
  // A field that doesn't belong to the row's kind holds its empty value: 0, "" or no items.
  std::int64_t integer;
  const char* text;
  std::vector<std::string> items;
};

// A failing row is named by the text as written in the layout.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.written; }

class LayoutValue : public testing::TestWithParam<ValueCase> {};

TEST_P(LayoutValue, ReadsAsWritten) {
  const ValueCase& c = GetParam();
  // Each value is the only property of a one-object layout and is followed by a newline and the
  // object's end, so a value that reads too far or stops too soon breaks the parse or the checks
  // below.
  TLayoutObject root =
      ParseComponentLayout(std::string("object a: TA\n  P = ") + c.written + "\nend\n");
  // An ASSERT, since the next line indexes the first property and must not run when there is none.
  ASSERT_EQ(root.properties.size(), 1u);
  const TPropertyValue& value = root.properties[0].value;
  EXPECT_EQ(value.kind, c.kind);
  // All the fields are compared whatever the kind, so a value that also leaks into another field
  // fails.
  EXPECT_EQ(value.integer, c.integer);
  EXPECT_EQ(value.text, c.text);
  EXPECT_EQ(value.items, c.items);
}

// Quoted pieces and # codes standing together form one string: 'a'#39'b'#65 is a, a quote, b and
// A. Inside quotes a doubled quote is one, so four in a row are a single quote. Between separate
// strings only + joins; in a list, strings without it are separate items, so 'it''s' 'a' + 'b'
// gives two items, "it's" and "ab".
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutValue,
    testing::Values(
        ValueCase{"200", Kind::Integer, 200, "", {}}, ValueCase{"0", Kind::Integer, 0, "", {}},
        ValueCase{"-5", Kind::Integer, -5, "", {}},
        ValueCase{"2147483647", Kind::Integer, 2147483647, "", {}},
        ValueCase{"-2147483648", Kind::Integer, -2147483648LL, "", {}},
        ValueCase{"'Configuration'", Kind::String, 0, "Configuration", {}},
        ValueCase{"''", Kind::String, 0, "", {}},
        ValueCase{"'It''s quoted'", Kind::String, 0, "It's quoted", {}},
        ValueCase{"''''", Kind::String, 0, "'", {}},
        ValueCase{"'a'#39'b'#65", Kind::String, 0, "a'bA", {}},
        ValueCase{"'first ' +\n    'second'", Kind::String, 0, "first second", {}},
        ValueCase{"'  spaced  '", Kind::String, 0, "  spaced  ", {}},
        ValueCase{"True", Kind::Identifier, 0, "True", {}},
        ValueCase{"clBlack", Kind::Identifier, 0, "clBlack", {}},
        ValueCase{"btnOKClick", Kind::Identifier, 0, "btnOKClick", {}},
        ValueCase{"[biSystemMenu]", Kind::Set, 0, "", {"biSystemMenu"}},
        ValueCase{"[]", Kind::Set, 0, "", {}},
        ValueCase{"[fsBold, fsItalic]", Kind::Set, 0, "", {"fsBold", "fsItalic"}},
        ValueCase{"[\n  a,\n  b ]", Kind::Set, 0, "", {"a", "b"}},
        ValueCase{"(\n    'first line'\n    'second line')", Kind::List, 0, "",
                  {"first line", "second line"}},
        ValueCase{"('')", Kind::List, 0, "", {""}},
        ValueCase{"()", Kind::List, 0, "", {}},
        ValueCase{"(\n 'it''s' 'a' +\n 'b')", Kind::List, 0, "", {"it's", "ab"}}));

// ---- structure ----

constexpr const char* kNested = R"(object cfgfrm: Tcfgfrm
  Left = 200
  Caption = 'Configuration'
  BorderIcons = [biSystemMenu]
  object Label3: TLabel
    Left = 20
    Caption = 'It''s quoted'
  end
  object Panel1: TPanel
    object Memo1: TMemo
      Lines.Strings = (
        'first line'
        'second line')
    end
  end
  OnCreate = FormCreate
end
)";

TEST(LayoutParse, KeepsObjectsPropertiesAndLinesInOrder) {
  TLayoutObject root = ParseComponentLayout(kNested);
  EXPECT_EQ(root.name, "cfgfrm");
  EXPECT_EQ(root.class_name, "Tcfgfrm");
  // Lines count from 1, and the raw string opens directly with the root object, with no newline
  // before it.
  EXPECT_EQ(root.line, 1);
  std::vector<std::string> names;
  std::vector<int> lines;
  for (const TLayoutProperty& p : root.properties) {
    names.push_back(p.name);
    lines.push_back(p.line);
  }
  // OnCreate stands after both child objects in the text and still belongs to the root: once a
  // child's end is read, properties go to the enclosing object again.
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Caption", "BorderIcons", "OnCreate"}));
  // The jump from 4 to 16 is the two children between them, whose lines are counted although their
  // properties are kept elsewhere.
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 16}));
  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "Label3");
  EXPECT_EQ(root.children[0].class_name, "TLabel");
  EXPECT_EQ(root.children[0].line, 5);
  // Index 1 is Caption, the second property of Label3 after Left.
  EXPECT_EQ(root.children[0].properties[1].value.text, "It's quoted");
  const TLayoutObject& panel = root.children[1];
  EXPECT_EQ(panel.name, "Panel1");
  EXPECT_TRUE(panel.properties.empty());
  ASSERT_EQ(panel.children.size(), 1u);
  const TLayoutObject& memo = panel.children[0];
  EXPECT_EQ(memo.name, "Memo1");
  EXPECT_EQ(memo.line, 10);
  ASSERT_EQ(memo.properties.size(), 1u);
  // The dot is part of the name: the property isn't split into an object and a member.
  EXPECT_EQ(memo.properties[0].name, "Lines.Strings");
  // The line where the property's name stands, not the lines of its strings, 12 and 13.
  EXPECT_EQ(memo.properties[0].line, 11);
}

TEST(LayoutParse, KeywordsIgnoreCaseAndIndentationIsFree) {
  // An object may open and end on one line, and the equals sign needs no spaces around it.
  TLayoutObject root = ParseComponentLayout("OBJECT f: TF\nLeft=1\n\tObject x: TX End\nEND");
  EXPECT_EQ(root.properties.at(0).value.integer, 1);
  EXPECT_EQ(root.children.at(0).name, "x");
}

// ---- errors ----

struct ErrorCase {
  const char* text;
  int line;
  const char* message;  // a part of the message after "Line N: "
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.message; }

class LayoutError : public testing::TestWithParam<ErrorCase> {};

TEST_P(LayoutError, NamesTheLine) {
  const ErrorCase& c = GetParam();
  try {
    // The result is dropped, since only the exception matters here.
    ParseComponentLayout(c.text);
    // Reached only when the text was accepted. FAIL returns from the test rather than throwing, so
    // the catch below doesn't see it; an exception of another type isn't caught here and fails the
    // test.
    FAIL() << "no error for: " << c.text;
  } catch (const EParserError& e) {
    EXPECT_EQ(e.Line(), c.line) << e.what();
    std::string prefix = "Line " + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the prefix.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutError,
    testing::Values(
        ErrorCase{"", 1, "expected 'object' but found the end of the text"},
        ErrorCase{"\n\n  thing a: TA\nend", 3, "expected 'object' but found 'thing'"},
        ErrorCase{"object a TA\nend", 1, "expected ':'"},
        ErrorCase{"object : TA\nend", 1, "expected an object name"},
        ErrorCase{"object a: TA\n  Left 20\nend", 2, "expected '='"},
        ErrorCase{"object a: TA\n  Left = 20\n", 3, "expected a property name or 'end'"},
        ErrorCase{"object a: TA\n  Caption = 'open\nend", 2, "unterminated string"},
        ErrorCase{"object a: TA\nend\nend", 3, "text after the end of the layout"},
        ErrorCase{"object a: TA\n  S = [a, ]\nend", 2, "expected a set element"},
        ErrorCase{"object a: TA\n  S = [a b]\nend", 2, "expected ']'"},
        ErrorCase{"object a: TA\n  L = (\n    'x'\n    3)\nend", 4, "expected a string"},
        ErrorCase{"object a: TA\n  L = (\n    'x'\nend", 4, "expected a string but found 'end'"},
        ErrorCase{"object a: TA\n  N = 2147483648\nend", 2, "number out of range"},
        ErrorCase{"object a: TA\n  N = -2147483649\nend", 2, "number out of range"},
        ErrorCase{"object a: TA\n  C = #\nend", 2, "a number has no digits"},
        ErrorCase{"object a: TA\n  C = #300\nend", 2, "number out of range"},
        ErrorCase{"object a: TA\n  X = ?\nend", 2, "unexpected character '?'"},
        ErrorCase{"object a: TA\n  X = ,\nend", 2, "expected a value"},
        ErrorCase{"object a: TA\n  X = 'a' +\nend", 3, "expected a string but found 'end'"},
        ErrorCase{"object a: TA\n  object b: TB\n  end\n  object c TC\n  end\nend", 4,
                  "expected ':'"}));

TEST(LayoutParse, AnErrorNamesTheResourceWhenGiven) {
  try {
    ParseComponentLayout("object a: TA\n  Left 1\nend", "Cfg.dfm");
    FAIL() << "no error";
  } catch (const EParserError& e) {
    EXPECT_STREQ(e.what(), "Cfg.dfm, line 2: expected '=' but found number 1");
  }
}

// ---- the program's own layouts ----

std::vector<std::string> ChildNames(const TLayoutObject& object) {
  // Takes direct children only, in the order of the text. What lies inside a child, such as the
  // contents of Panel1, isn't listed.
  std::vector<std::string> names;
  for (const TLayoutObject& child : object.children) names.push_back(child.name);
  return names;
}

TEST(ProgramLayouts, ParseWithTheirComponents) {
  // The name is passed a second time so that a parse error would say which layout it is in.
  TLayoutObject cfg = ParseComponentLayout(FindResource("Cfg.dfm"), "Cfg.dfm");
  EXPECT_EQ(cfg.name, "cfgfrm");
  // Order counts as well as presence, so moving a component within the layout file changes this
  // list.
  EXPECT_EQ(ChildNames(cfg),
            (std::vector<std::string>{"Label3", "Label6", "Image1", "Label4", "Label1", "number",
                                      "Label2", "size", "Label5", "wasps", "btnOK", "btnCancel",
                                      "btnTest", "BitBtn1"}));
  TLayoutObject about = ParseComponentLayout(FindResource("about.dfm"), "about.dfm");
  EXPECT_EQ(about.name, "AboutBox");
  // Has to stop the test on a mismatch, because the next check indexes the first child.
  ASSERT_EQ(ChildNames(about), (std::vector<std::string>{"Panel1", "OKButton"}));
  EXPECT_EQ(about.children[0].children.size(), 7u);
  TLayoutObject scrn = ParseComponentLayout(FindResource("Scrn.dfm"), "Scrn.dfm");
  EXPECT_EQ(scrn.name, "ScrnFrm");
  EXPECT_EQ(ChildNames(scrn), (std::vector<std::string>{"tmrTick"}));
}

}  // namespace
