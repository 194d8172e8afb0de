// The program's fonts and colours in FLTK terms.
#include "platform/look.h"

#include <FL/Fl.H>

#include <algorithm>

// Turns a font or colour of the program into FLTK's, and sets a font's fields one at a time from
// layout properties.
Fl_Font FltkFont(const TFont& font) {
  return font.Bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
}

Fl_Color FltkColor(TColor color) {
  if (color == clBtnFace) return FL_BACKGROUND_COLOR;
  // Red is the low byte: 0x0000FF gives (255, 0, 0).
  return fl_rgb_color(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void ApplyFontProperty(TFont& font, const std::string& field, const TPropertyValue& value) {
  if (field == "Name") {
    font.Name = value.AsString();
  } else if (field == "Height") {
    font.Height = value.AsInt();
  } else if (field == "Color") {
    font.Color = ColorFromLayout(value);
  } else if (field == "Style") {
    if (value.kind != TPropertyValue::Kind::Set) throw Exception("Font.Style is not a set");
    // The set replaces the old style: one without fsBold clears Bold, and other members are
    // ignored.
    font.Bold = std::find(value.items.begin(), value.items.end(), "fsBold") != value.items.end();
  } else {
    throw Exception("Unknown property Font." + field);
  }
}
