// Reads the integer value of a settings-file line.
#include "platform/settings/value.h"

#include <cstddef>
#include <optional>

namespace {

constexpr std::size_t kMaxHexDigits = 8;
constexpr std::int64_t kMaxMagnitude = 2147483648;  // |INT32_MIN|; INT32_MAX is one less

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bit pattern of 1 to kMaxHexDigits hexadecimal digits filling all of `digits`.
std::optional<std::uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > kMaxHexDigits) return std::nullopt;
  std::uint32_t bits = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  return bits;
}

// The magnitude of one or more decimal digits filling all of `digits`, or nothing once it
// passes kMaxMagnitude (leading zeros are allowed, so the length says nothing).
std::optional<std::int64_t> ParseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kMaxMagnitude) return std::nullopt;
  }
  return magnitude;
}

bool StartsWithHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

bool ParseIniInteger(std::string_view text, std::int32_t& out) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);

  if (StartsWithHexPrefix(text)) {
    const auto bits = ParseHex(text.substr(2));
    if (!bits) return false;
    out = static_cast<std::int32_t>(*bits);
    return true;
  }

  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);

  if (!text.empty() && text.front() == '$') {
    const auto bits = ParseHex(text.substr(1));
    if (!bits) return false;
    // A sign in front of a bit pattern negates it modulo 2^32, so -$1 is -1 and -$FFFFFFFF is 1.
    out = static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
    return true;
  }

  const auto magnitude = ParseDecimal(text);
  if (!magnitude) return false;
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value > INT32_MAX) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}
