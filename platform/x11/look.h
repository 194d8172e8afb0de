// Maps the program's fonts and colours to FLTK's (platform-internal).
#pragma once

#include <FL/Enumerations.H>

#include "platform/graphics.h"

// Every face the layouts name ("MS Sans Serif", the default "System") maps to one installed
// sans-serif face, Liberation Sans, whose widths fit the designed boxes; only Bold matters.
Fl_Font FltkFont(const TFont& font);
Fl_Color FltkColor(TColor color);
