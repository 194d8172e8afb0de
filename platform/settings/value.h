// The integer rule of the settings file: the one place that decides what a stored value means.
#pragma once

#include <cstdint>
#include <string_view>

// Reads `text` as a whole: an optional run of leading spaces, an optional sign, then decimal
// digits or "$" and 1 to 8 hexadecimal digits of either case (8 digits may set the sign bit,
// so "$FFFFFFFF" is -1). A leading "0x" or "0X" stands for the "$" but takes no sign in front.
// Returns false, leaving `out` alone, for empty text, any other character (trailing ones
// included) or a decimal value outside the signed 32-bit range.
bool ParseIniInteger(std::string_view text, std::int32_t& out);
