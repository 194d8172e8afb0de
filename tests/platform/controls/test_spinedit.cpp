// The spin edit's rules between text and value: clamp on set, no clamp on read, correction.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/controls/spinedit.h"
#include "platform/controls/spinrange.h"

namespace {

// Checks the rules of TSpinRange by themselves, then the same rules seen through a TSpinEdit.
// Clamp brings a number into the limits, ValueOf turns text into a number without clamping, and
// Corrected gives the text that both together lead to: "500" reads as 500 and is corrected to
// "120" in [2, 120]. The control tests then show when each rule applies, with setting a value
// clamping it and reading one leaving the text alone.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

struct ClampCase {
  std::int32_t min_value, max_value;
  // Wider than the limits, so that a row can hold a value no 32-bit integer can, such as 1LL <<
  // 40.
  std::int64_t value;
  std::int32_t expected;
};

// The test library finds this by the argument's type, so it must stay in the same namespace as
// ClampCase. Without it a failing row may be shown as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* out) {
  *out << c.value << " in [" << c.min_value << ", " << c.max_value << "]";
}

class SpinClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(SpinClamp, BringsTheValueIntoTheRange) {
  const ClampCase& c = GetParam();
  EXPECT_EQ(TSpinRange({c.min_value, c.max_value}).Clamp(c.value), c.expected);
}

// Even without limits the result has to fit 32 bits: 1LL << 40 comes out as kMax32 and its
// negative as kMin32, not as the low bits of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinClamp,
    testing::Values(ClampCase{2, 120, 30, 30}, ClampCase{2, 120, 2, 2},
                    ClampCase{2, 120, 120, 120}, ClampCase{2, 120, 121, 120},
                    ClampCase{2, 120, 500, 120}, ClampCase{2, 120, 1, 2},
                    ClampCase{2, 120, -5, 2}, ClampCase{1, 10, 1LL << 40, 10},
                    // Equal limits mean no limits.
                    ClampCase{0, 0, 12345, 12345}, ClampCase{0, 0, -7, -7},
                    ClampCase{0, 0, 1LL << 40, kMax32}, ClampCase{0, 0, -(1LL << 40), kMin32}));

struct TextCase {
  const char* text;
  std::int32_t expected;  // for the range [2, 120]
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SpinTextValue : public testing::TestWithParam<TextCase> {};

TEST_P(SpinTextValue, ReadsIntegersAsWrittenAndAnythingElseAsTheMinimum) {
  EXPECT_EQ(TSpinRange({2, 120}).ValueOf(GetParam().text), GetParam().expected);
}

// Leading spaces, leading zeros and one sign are read, but a trailing space is not: "  42" is 42
// and "4 " is 2. A number too large for 32 bits counts as unreadable, so "2147483648" gives the
// minimum and not kMax32.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinTextValue,
    testing::Values(TextCase{"30", 30}, TextCase{"500", 500}, TextCase{"0", 0},
                    TextCase{"-7", -7}, TextCase{"+12", 12}, TextCase{"  42", 42},
                    TextCase{"00012", 12}, TextCase{"2147483647", kMax32},
                    TextCase{"-2147483648", kMin32}, TextCase{"", 2}, TextCase{"   ", 2},
                    TextCase{"abc", 2}, TextCase{"12a", 2}, TextCase{"4 ", 2},
                    TextCase{"1.5", 2}, TextCase{"-", 2}, TextCase{"+", 2},
                    TextCase{"--3", 2}, TextCase{"2147483648", 2},
                    TextCase{"-2147483649", 2}, TextCase{"99999999999999999999", 2}));

struct CorrectionCase {
  const char* text;
  const char* expected;  // for the range [2, 120]
};

void PrintTo(const CorrectionCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SpinCorrection : public testing::TestWithParam<CorrectionCase> {};

TEST_P(SpinCorrection, LeavingTheEditShowsTheClampedValue) {
  EXPECT_EQ(TSpinRange({2, 120}).Corrected(GetParam().text), GetParam().expected);
}

// The text is read first and clamped after, which is why "500" becomes "120" but "99999999999"
// becomes "2": the second can't be read at all and falls to the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinCorrection,
    testing::Values(CorrectionCase{"30", "30"}, CorrectionCase{"120", "120"},
                    CorrectionCase{"500", "120"}, CorrectionCase{"1", "2"},
                    CorrectionCase{"-40", "2"}, CorrectionCase{"abc", "2"},
                    CorrectionCase{"", "2"}, CorrectionCase{"+5", "5"},
                    CorrectionCase{"007", "7"}, CorrectionCase{"99999999999", "2"}));

TEST(SpinEditChar, TakesDigitsAndSignsOnly) {
  // A std::string, because looping over the bare literal would also visit its closing zero
  // character.
  for (char c : std::string("0123456789+-")) EXPECT_TRUE(IsSpinEditChar(c)) << c;
  // The space is refused here although ValueOf skips leading ones: the character rule is stricter
  // than the reading rule.
  for (char c : std::string("aZ .,$x/:")) EXPECT_FALSE(IsSpinEditChar(c)) << c;
}

// The control itself, without a window: its text is the single copy of its value.
class SpinEditControl : public testing::Test {
 protected:
  SpinEditControl() {
    edit.SetMinValue(2);
    edit.SetMaxValue(120);
  }
  TSpinEdit edit{nullptr, nullptr};
};

TEST_F(SpinEditControl, StartsAtZero) {
  // A fresh edit, because the fixture's own has already had its limits set.
  TSpinEdit fresh(nullptr, nullptr);
  EXPECT_EQ(fresh.Text(), "0");
  EXPECT_EQ(fresh.Value(), 0);
}

TEST_F(SpinEditControl, SettingTheValueClampsItAndShowsIt) {
  const struct {
    std::int32_t set;
    const char* shown;
  } cases[] = {{30, "30"}, {500, "120"}, {1, "2"}, {-9, "2"}, {120, "120"}};
  for (const auto& c : cases) {
    edit.SetValue(c.set);
    EXPECT_EQ(edit.Text(), c.shown) << c.set;
    EXPECT_EQ(edit.Value(), std::stoi(c.shown)) << c.set;
  }
}

TEST_F(SpinEditControl, ReadingTheValueDoesNotClampTheText) {
  edit.SetText("500");
  EXPECT_EQ(edit.Value(), 500);
  EXPECT_EQ(edit.Text(), "500");
  edit.SetText("x1");
  // "x1" can't be read, so the value is the minimum the fixture set, 2.
  EXPECT_EQ(edit.Value(), 2);
}

TEST_F(SpinEditControl, LimitsChangedLaterDoNotTouchTheText) {
  edit.SetValue(100);
  edit.SetMaxValue(16);
  EXPECT_EQ(edit.Value(), 100);
  // Writing the value back is what applies the new limit: 100 is read from the text, clamped to 16
  // and shown.
  edit.SetValue(edit.Value());
  EXPECT_EQ(edit.Value(), 16);
}

TEST_F(SpinEditControl, LayoutPropertiesSetLimitsAndValue) {
  TSpinEdit laid(nullptr, nullptr);
  auto integer = [](std::int64_t v) {
    TPropertyValue value;
    value.integer = v;
    return value;
  };
  laid.SetProperty("MinValue", integer(1));
  laid.SetProperty("MaxValue", integer(10));
  // Set after the limits, because clamping happens at this moment and limits set later would leave
  // the text as it was. Here 12 becomes 10.
  laid.SetProperty("Value", integer(12));
  EXPECT_EQ(laid.MinValue(), 1);
  EXPECT_EQ(laid.MaxValue(), 10);
  EXPECT_EQ(laid.Value(), 10);
  // A property the control doesn't know raises instead of being skipped.
  EXPECT_THROW(laid.SetProperty("Increment", integer(2)), Exception);
}

}  // namespace
