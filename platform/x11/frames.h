// FLTK's raised and sunken frames at a DPI: their rings as thick as the layouts' pixels are
// there (platform-internal).
#pragma once

#include <FL/Enumerations.H>

// The box of FLTK_BOX's look (FL_UP_BOX or FL_DOWN_BOX) drawn at `dpi`: FLTK's own at 96,
// else a box of ours with the same two rings, each as thick as one of the layouts' pixels is
// at that DPI (ScaleSpan), and the same fill inside.
Fl_Boxtype ScaledBox(Fl_Boxtype fltk_box, int dpi);
