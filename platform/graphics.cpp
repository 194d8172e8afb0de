// Colours and fonts from the layouts' values.
#include "platform/graphics.h"

#include <algorithm>

// Turns parsed layout values into TColor numbers and TFont fields, with the font's own colour
// going through the same lookup. An unknown colour name or font field throws, so a misspelt one
// stops the load instead of leaving a default.
TColor ColorFromLayout(const TPropertyValue& value) {
  if (value.kind == TPropertyValue::Kind::Integer) return static_cast<TColor>(value.integer);
  const std::string& name = value.AsIdent();
  if (name == "clBlack") return clBlack;
  if (name == "clWhite") return clWhite;
  if (name == "clBtnFace") return clBtnFace;
  throw Exception("Unknown colour " + name);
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
    // Assigned both ways: a set without fsBold clears an earlier bold, and other members are
    // ignored.
    font.Bold = std::find(value.items.begin(), value.items.end(), "fsBold") != value.items.end();
  } else {
    throw Exception("Unknown property Font." + field);
  }
}
