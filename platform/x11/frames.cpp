// FLTK's up and down boxes with thicker rings, as box types of ours.
#include "platform/x11/frames.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <string>

#include "platform/layout/scale.h"

namespace {

// The rings of FLTK's boxes, outermost first, each its bottom, right, top and left grey (as
// fl_frame2 takes them): FLTK 1.3's up and down boxes, with its two-pixel borders.
constexpr const char* kUpRings[] = {"AAWW", "MMTT"};
constexpr const char* kDownRings[] = {"WWMM", "PPAA"};

// Box types are plain functions, so each DPI in use gets functions of its own: a display has
// one DPI, tests a few.
constexpr int kSlots = 4;

struct Slot {
  int dpi = 0;
  std::string rings[2];  // up, down: fl_frame2's letters, one group a pixel
  int border = 0;
};
Slot slots[kSlots];

template <int N, int Kind>
void DrawBox(int x, int y, int w, int h, Fl_Color colour) {
  const Slot& slot = slots[N];
  fl_frame2(slot.rings[Kind].c_str(), x, y, w, h);
  fl_color(Fl::draw_box_active() ? colour : fl_inactive(colour));
  int b = slot.border;
  fl_rectf(x + b, y + b, w - 2 * b, h - 2 * b);
}

using DrawFunction = void (*)(int, int, int, int, Fl_Color);
constexpr DrawFunction kDraw[kSlots][2] = {{DrawBox<0, 0>, DrawBox<0, 1>},
                                           {DrawBox<1, 0>, DrawBox<1, 1>},
                                           {DrawBox<2, 0>, DrawBox<2, 1>},
                                           {DrawBox<3, 0>, DrawBox<3, 1>}};

Fl_Boxtype BoxOf(int slot, int kind) {
  return static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + 2 * slot + kind);
}

std::string Rings(const char* const (&rings)[2], int dpi) {
  std::string letters;
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0, n = ScaleSpan(ring, 1, dpi).length; i < n; ++i) letters += rings[ring];
  }
  return letters;
}

// The slot of the DPI, made on first use; -1 when every slot holds another.
int SlotFor(int dpi) {
  for (int n = 0; n < kSlots; ++n) {
    Slot& slot = slots[n];
    if (slot.dpi == dpi) return n;
    if (slot.dpi != 0) continue;
    slot.dpi = dpi;
    slot.rings[0] = Rings(kUpRings, dpi);
    slot.rings[1] = Rings(kDownRings, dpi);
    slot.border = ScalePixels(2, dpi);
    auto b = static_cast<uchar>(slot.border);
    for (int kind = 0; kind < 2; ++kind) {
      Fl::set_boxtype(BoxOf(n, kind), kDraw[n][kind], b, b, static_cast<uchar>(2 * b),
                      static_cast<uchar>(2 * b));
    }
    return n;
  }
  return -1;
}

}  // namespace

Fl_Boxtype ScaledBox(Fl_Boxtype fltk_box, int dpi) {
  if (dpi == kLayoutDpi) return fltk_box;
  int slot = SlotFor(dpi);
  if (slot < 0) return fltk_box;
  return BoxOf(slot, fltk_box == FL_DOWN_BOX ? 1 : 0);
}
