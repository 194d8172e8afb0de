// Clamping, reading and correcting a spin edit's text.
#include "platform/controls/spinrange.h"

#include <algorithm>
#include <limits>

// Converts between a spin edit's text and a 32-bit value within optional limits. ValueOf parses
// without clamping, Clamp applies the limits, and Corrected chains the two: with limits 1 and 10,
// "25" gives "10" and "abc" gives "1".
std::int32_t TSpinRange::Clamp(std::int64_t value) const {
  if (MinValue != MaxValue) {
    if (value < MinValue) {
      value = MinValue;
    } else if (value > MaxValue) {
      value = MaxValue;
    }
  }
  // Still needed when equal limits switch the range off: 2147483648 becomes 2147483647 rather than
  // wrapping in the cast.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Leading blanks and one sign may precede the digits; nothing may follow them.
std::int32_t TSpinRange::ValueOf(std::string_view text) const {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return MinValue;
  bool negative = text[pos] == '-';
  if (text[pos] == '-' || text[pos] == '+') ++pos;
  if (pos == text.size()) return MinValue;
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return MinValue;
    magnitude = magnitude * 10 + (text[pos] - '0');
    // Checked at each digit so that long input cannot overflow. The extra 1 lets "-2147483648"
    // through; the same magnitude without a minus is turned away after the loop.
    if (magnitude > std::numeric_limits<std::int32_t>::max() + 1LL) return MinValue;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return MinValue;
  return static_cast<std::int32_t>(value);
}

std::string TSpinRange::Corrected(std::string_view text) const {
  return std::to_string(Clamp(ValueOf(text)));
}

bool IsSpinEditChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; }
