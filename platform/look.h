// Maps the program's fonts and colours to FLTK's (platform-internal).
#pragma once

#include <FL/Enumerations.H>

#include <string>

#include "platform/control.h"

// "MS Sans Serif" and the default "System" font map to Liberation Sans.
Fl_Font FltkFont(const TFont& font);
Fl_Color FltkColor(TColor color);
// Font.Name, Font.Height, Font.Style ([fsBold]) and Font.Color from a layout.
void ApplyFontProperty(TFont& font, const std::string& field, const TPropertyValue& value);
