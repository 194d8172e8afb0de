// The program's fonts and colours in FLTK terms.
#include "platform/x11/look.h"

#include <FL/Fl.H>

namespace {

constexpr Fl_Font kSansFont = FL_FREE_FONT;
constexpr Fl_Font kSansBoldFont = FL_FREE_FONT + 1;

}  // namespace

// Liberation Sans has the character widths the layouts were designed with, so captions fit
// their boxes; where it is missing, fontconfig draws its nearest sans-serif face instead.
Fl_Font FltkFont(const TFont& font) {
  static const bool registered = [] {
    Fl::set_font(kSansFont, " Liberation Sans");
    Fl::set_font(kSansBoldFont, "BLiberation Sans");
    return true;
  }();
  static_cast<void>(registered);
  return font.Bold ? kSansBoldFont : kSansFont;
}

// The system colours are the toolkit's own: grey faces, white edits, black text.
Fl_Color FltkColor(TColor color) {
  switch (color) {
    case clBtnFace: return FL_BACKGROUND_COLOR;
    case clWindow: return FL_BACKGROUND2_COLOR;
    case clBtnText:
    case clWindowText: return FL_FOREGROUND_COLOR;
    default: return fl_rgb_color(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
}
