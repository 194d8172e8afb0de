// The program's colours and fonts, as the layouts name them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"

// Red + 256 x green + 65536 x blue. System colours carry the high bit and follow the user's
// colour scheme: a colour the layout does not name is one of them.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0x8000000F;     // the dialog and button background
constexpr TColor clBtnText = 0x80000012;     // text on the button face
constexpr TColor clWindow = 0x80000005;      // the background of text to edit or read
constexpr TColor clWindowText = 0x80000008;  // text on that background

// Maps a layout colour name (clBlack, clWhite, clBtnFace, or a number) to a TColor.
TColor ColorFromLayout(const TPropertyValue& value);

struct TFont {
  std::string Name = "System";
  int Height = 13;  // character height in pixels
  bool Bold = false;
  TColor Color = clBtnText;
};

// Font.Name, Font.Height, Font.Style ([fsBold]) and Font.Color from a layout.
void ApplyFontProperty(TFont& font, const std::string& field, const TPropertyValue& value);
