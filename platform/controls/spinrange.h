// The spin edit's rules between its text and its value, apart from any widget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TSpinRange {
  std::int32_t MinValue = 0;
  std::int32_t MaxValue = 0;

  // The value brought into [MinValue, MaxValue]. Equal limits (both 0 by default) mean no
  // limits, the platform's convention, so a layout may give Value before the limits.
  std::int32_t Clamp(std::int64_t value) const;
  // The text as a value, not clamped; text that is not a 32-bit integer reads as MinValue.
  std::int32_t ValueOf(std::string_view text) const;
  // The text the edit shows once the focus leaves it: its value, clamped.
  std::string Corrected(std::string_view text) const;
};

// Whether a typed character may enter the edit: digits and signs only.
bool IsSpinEditChar(char c);
