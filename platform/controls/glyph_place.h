// Where a bitmap button puts its glyph and caption across its face (platform-internal).
#pragma once

struct TGlyphPlace {
  int glyph_x;
  int text_x;
};

// Horizontal places of glyph and caption, from the left of a face `width` wide, by the
// button's Margin and Spacing (-1 in either centres, as TBitBtn states).
TGlyphPlace PlaceGlyphAndText(int width, int glyph_w, int text_w, int margin, int spacing);
