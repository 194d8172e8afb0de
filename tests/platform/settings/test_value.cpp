// The integer rule of settings-file values, case by case.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/settings/value.h"

namespace {

// Runs ParseIniInteger over tables of decimal, dollar and 0x spellings, then over numbers turned
// into text and back. A case holds either the expected number or nothing for a refusal. This value
// fills the output beforehand, so that a refusal which still writes to it is noticed.
constexpr std::int32_t kUntouched = 0x5A5A5A5A;

struct ValueCase {
  std::string text;
  std::optional<std::int32_t> expected;  // nothing: not an integer
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) {
  return out << testing::PrintToString(c.text);
}

class ParseIniIntegerTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseIniIntegerTest, ReadsOrRefuses) {
  const ValueCase& c = GetParam();
  std::int32_t out = kUntouched;
  const bool ok = ParseIniInteger(c.text, out);
  ASSERT_EQ(ok, c.expected.has_value());
  // On success the output must hold the number, on refusal it must still hold the filler.
  EXPECT_EQ(out, c.expected.value_or(kUntouched));
}

// Leading spaces are skipped, but a tab or anything after the digits is refused. Leading zeros do
// not count towards the range, and one step beyond either limit is refused, not wrapped. The last
// text needs its length of 2 to carry the zero byte.
const ValueCase kDecimal[] = {
    {"0", 0},
    {"-0", 0},
    {"30", 30},
    {"+5", 5},
    {" 7", 7},
    {"   -7", -7},
    {"0000000000000000000000042", 42},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"7 ", std::nullopt},
    {"12 34", std::nullopt},
    {"\t7", std::nullopt},
    {"- 7", std::nullopt},
    {"+-7", std::nullopt},
    {"1e3", std::nullopt},
    {"5.0", std::nullopt},
    {std::string("1\0", 2), std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Decimal, ParseIniIntegerTest, testing::ValuesIn(kDecimal));

// One to eight digits are allowed, counting leading zeros, so "$00000010" is 16 and "$000000010"
// is refused. The digits are a 32-bit pattern: $FFFFFFFF is -1, and a minus sign before it negates
// that to 1.
const ValueCase kDollarHex[] = {
    {"$10", 16},
    {"$a", 10},
    {"$Ff", 255},
    {"$00000010", 16},
    {"$7FFFFFFF", INT32_MAX},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$ffffffff", -1},
    {"-$1", -1},
    {"-$FFFFFFFF", 1},
    {"+$10", 16},
    {" $10", 16},
    {"$", std::nullopt},
    {"$123456789", std::nullopt},
    {"$000000010", std::nullopt},
    {"$g", std::nullopt},
    {"$-1", std::nullopt},
    {"$ 1", std::nullopt},
    {"$10 ", std::nullopt},
    {"$0x10", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(DollarHex, ParseIniIntegerTest, testing::ValuesIn(kDollarHex));

// This spelling takes no sign, unlike the dollar one, and its prefix must begin with exactly one
// zero. A leading space is still skipped.
const ValueCase kZeroXHex[] = {
    {"0x10", 16},
    {"0X10", 16},
    {"0xabcdef", 0xABCDEF},
    {"0xFFFFFFFF", -1},
    {" 0x10", 16},
    {"0x", std::nullopt},
    {"-0x10", std::nullopt},
    {"+0x10", std::nullopt},
    {"0x123456789", std::nullopt},
    {"0x$10", std::nullopt},
    {"00x10", std::nullopt},
    {"0x10h", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(ZeroXHex, ParseIniIntegerTest, testing::ValuesIn(kZeroXHex));

TEST(ParseIniInteger, ReadsBackEveryWrittenDecimal) {
  // The limits and their neighbours are included because INT32_MIN has no positive counterpart in
  // 32 bits, which breaks a parser that negates last.
  const std::int32_t values[] = {INT32_MIN, INT32_MIN + 1, -120,          -1,       0, 1, 2,
                                 16,        120,           INT32_MAX - 1, INT32_MAX};
  for (const std::int32_t value : values) {
    std::int32_t out = kUntouched;
    EXPECT_TRUE(ParseIniInteger(std::to_string(value), out)) << value;
    EXPECT_EQ(out, value);
  }
}

}  // namespace
