// The picture box as an owner-drawn static window, and the panel as a holder window that
// draws its two bevels.
#include "platform/backend.h"
#include "platform/controls/extctrls.h"
#include "platform/layout/resource.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"

namespace {

// Draws pictures and panels when their windows ask for it: a picture box through its owner-draw
// request, a panel as its background is erased. Each sink keeps a reference to its control and
// reads colour, picture and bevels from it at every paint, so a change needs only a repaint to
// show. The control must therefore outlive its sink, which its window owns.
class ImageSink : public WindowSink {
 public:
  explicit ImageSink(const TImage& image) : image_(image) {}

  // Unscaled, the picture is clipped to the box; stretched, it fills it.
  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, BrushOf(image_.Color()));
    NativePicture* shown = image_.PictureImage();
    int width = box.right - box.left, height = box.bottom - box.top;
    // With no picture, or a box without area, the background just filled is all there is to draw.
    if (!shown || width <= 0 || height <= 0) return true;
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, shown->bitmap);
    // The picture's own alpha decides, as the constant 255 adds no fading; AlphaBlend expects
    // colours already multiplied by that alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (image_.Stretch()) {
      AlphaBlend(item.hDC, box.left, box.top, width, height, source, 0, 0, shown->width,
                 shown->height, blend);
    } else {
      // The smaller size on each axis, so nothing is scaled: a 50 by 20 picture in a 30 by 40 box
      // shows its left 30 columns and all 20 rows.
      int w = std::min(width, shown->width), h = std::min(height, shown->height);
      AlphaBlend(item.hDC, box.left, box.top, w, h, source, 0, 0, w, h, blend);
    }
    // The bitmap belongs to the picture, so it is taken out of the DC before that goes.
    SelectObject(source, old);
    DeleteDC(source);
    return true;
  }

 private:
  const TImage& image_;
};

class PanelSink : public WindowSink {
 public:
  explicit PanelSink(const TPanel& panel) : panel_(panel) {}

  bool Message(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
    if (message != WM_ERASEBKGND) return false;
    RECT box;
    GetClientRect(window, &box);
    HDC dc = reinterpret_cast<HDC>(wParam);
    FillRect(dc, &box, BrushOf(panel_.Color()));
    // The outer bevel moves the box in, so the inner one is drawn inside it.
    DrawBevel(dc, panel_.BevelOuter(), ScaleSpan(0, 1, panel_.PixelsPerInch()).length, box);
    DrawBevel(dc, panel_.BevelInner(), ScaleSpan(1, 1, panel_.PixelsPerInch()).length, box);
    // A nonzero result tells the system that the background is already erased.
    result = TRUE;
    return true;
  }

 private:
  // Draws a bevel `width` pixels wide along the inside of `box` and moves `box` in past it.
  static void DrawBevel(HDC dc, TPanelBevel bevel, int width, RECT& box) {
    // The box stays as it is, so without an outer bevel the inner one lies at the panel's edge.
    if (bevel == bvNone) return;
    int light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF top_left = bevel == bvRaised ? light : dark;
    COLORREF bottom_right = bevel == bvRaised ? dark : light;
    for (int i = 0; i < width; ++i) {
      RECT edge{box.left, box.top, box.right, box.top + 1};
      Fill(dc, edge, top_left);
      edge = {box.left, box.top, box.left + 1, box.bottom};
      Fill(dc, edge, top_left);
      // Drawn after the top and left, these edges take the two corners they share with them.
      edge = {box.left, box.bottom - 1, box.right, box.bottom};
      Fill(dc, edge, bottom_right);
      edge = {box.right - 1, box.top, box.right, box.bottom};
      Fill(dc, edge, bottom_right);
      InflateRect(&box, -1, -1);
    }
  }

  static void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    // An opaque rectangle with no text is filled in the background colour, so no brush has to be
    // made and freed.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  }

  const TPanel& panel_;
};

}  // namespace

NativeWidget* backend::NewImage(TImage& image, TWinControl* parent) {
  HWND window = MakeControlWindow(L"STATIC", SS_OWNERDRAW, 0, parent);
  Adopt(window, new ImageSink(image));
  return AsNative(window);
}

NativeWidget* backend::NewPanel(TPanel& panel, TWinControl* parent) {
  return AsNative(MakeHolder(parent, new PanelSink(panel)));
}
