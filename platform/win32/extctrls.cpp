// The picture box as an owner-drawn static window, and the panel as a holder window that
// draws its two bevels.
#include "platform/controls/extctrls.h"

#include "platform/layout/resource.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"

namespace {

class ImageSink : public WindowSink {
 public:
  explicit ImageSink(const TImage* image) : image_(image) {}

  const TPicture* picture = nullptr;
  bool stretch = false;

  // Unscaled, the picture is clipped to the box; stretched, it fills it.
  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, BrushOf(image_->Color()));
    NativePicture* shown = picture ? picture->Image() : nullptr;
    int width = box.right - box.left, height = box.bottom - box.top;
    if (!shown || width <= 0 || height <= 0) return true;
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(source, shown->bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (stretch) {
      AlphaBlend(item.hDC, box.left, box.top, width, height, source, 0, 0, shown->width,
                 shown->height, blend);
    } else {
      int w = std::min(width, shown->width), h = std::min(height, shown->height);
      AlphaBlend(item.hDC, box.left, box.top, w, h, source, 0, 0, w, h, blend);
    }
    SelectObject(source, old);
    DeleteDC(source);
    return true;
  }

 private:
  const TImage* image_;
};

ImageSink* Box(const TImage& image) { return static_cast<ImageSink*>(SinkOf(WindowOf(image))); }

class PanelSink : public WindowSink {
 public:
  explicit PanelSink(const TPanel* panel) : panel_(panel) {}

  TPanelBevel inner = bvNone;
  TPanelBevel outer = bvRaised;

  bool Message(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
    if (message != WM_ERASEBKGND) return false;
    RECT box;
    GetClientRect(window, &box);
    HDC dc = reinterpret_cast<HDC>(wParam);
    FillRect(dc, &box, BrushOf(panel_->Color()));
    DrawBevel(dc, outer, box);
    DrawBevel(dc, inner, box);
    result = TRUE;
    return true;
  }

 private:
  // Draws a one-pixel bevel along the inside of `box` and moves `box` in past it.
  static void DrawBevel(HDC dc, TPanelBevel bevel, RECT& box) {
    if (bevel == bvNone) return;
    int light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    COLORREF top_left = bevel == bvRaised ? light : dark;
    COLORREF bottom_right = bevel == bvRaised ? dark : light;
    RECT edge{box.left, box.top, box.right, box.top + 1};
    Fill(dc, edge, top_left);
    edge = {box.left, box.top, box.left + 1, box.bottom};
    Fill(dc, edge, top_left);
    edge = {box.left, box.bottom - 1, box.right, box.bottom};
    Fill(dc, edge, bottom_right);
    edge = {box.right - 1, box.top, box.right, box.bottom};
    Fill(dc, edge, bottom_right);
    InflateRect(&box, -1, -1);
  }

  static void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  }

  const TPanel* panel_;
};

PanelSink* Holder(const TPanel& panel) { return static_cast<PanelSink*>(SinkOf(WindowOf(panel))); }

}  // namespace

TImage::TImage(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  HWND window = MakeControlWindow(L"STATIC", SS_OWNERDRAW, 0, parent);
  Adopt(window, new ImageSink(this));
  AttachWidget(AsNative(window));
}

TImage::~TImage() { Box(*this)->picture = nullptr; }

void TImage::SetPicture(const std::string& resource_name) {
  picture_ = std::make_unique<TPicture>(resource_name);
  Box(*this)->picture = picture_.get();
  InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

bool TImage::Stretch() const { return Box(*this)->stretch; }

void TImage::SetStretch(bool stretch) {
  Box(*this)->stretch = stretch;
  InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
  AttachWidget(AsNative(MakeHolder(parent, new PanelSink(this))));
}

TPanel::~TPanel() { DestroyComponents(); }

NativeWidget* TPanel::NativeGroup() const { return Native(); }

TPanelBevel TPanel::BevelInner() const { return Holder(*this)->inner; }

void TPanel::SetBevelInner(TPanelBevel bevel) {
  Holder(*this)->inner = bevel;
  InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

TPanelBevel TPanel::BevelOuter() const { return Holder(*this)->outer; }

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  Holder(*this)->outer = bevel;
  InvalidateRect(WindowOf(*this), nullptr, TRUE);
}
