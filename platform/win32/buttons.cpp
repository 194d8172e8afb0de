// The bitmap button as an owner-drawn push button: its face, glyph, caption, focus and
// default frames, and its presses and roles under the dialog keys.
#include "platform/controls/buttons.h"

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/controls/glyph_place.h"
#include "platform/layout/resource.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"
#include "platform/win32/text.h"

namespace {

// In the layouts' pixels: the default button's extra frame, how far a pressed face's glyph
// and caption move, and the focus box's reach around the caption. The face's raised or sunken
// edge has two rings of a pixel each.
constexpr int kDefaultFrame = 1;
constexpr int kPressedShift = 1;
constexpr int kFocusReachX = 2;
constexpr int kFocusReachY = 1;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_HIDEPREFIX;

// The face's edge at the button's DPI, `face` moved in past it: the system's own where each
// ring is a pixel, else each ring drawn as often as it is pixels thick.
void DrawFaceEdge(HDC dc, RECT& face, bool down, const TControl& button) {
  int outer = ScaleSpan(0, 1, button.PixelsPerInch()).length;
  int inner = ScaleSpan(1, 1, button.PixelsPerInch()).length;
  if (outer == 1 && inner == 1) {
    DrawEdge(dc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    InflateRect(&face, -2, -2);
    return;
  }
  for (int ring = 0; ring < outer + inner; ++ring) {
    UINT edge = ring < outer ? (down ? BDR_SUNKENOUTER : BDR_RAISEDOUTER)
                             : (down ? BDR_SUNKENINNER : BDR_RAISEDINNER);
    DrawEdge(dc, &face, edge, BF_RECT);
    InflateRect(&face, -1, -1);
  }
}

// Draws `count` images' `index`th, its alpha over what is there.
void DrawGlyph(HDC dc, const NativePicture& glyph, int count, int index, int x, int y) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, glyph.bitmap);
  int width = glyph.width / count;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, glyph.height, source, index * width, 0, width, glyph.height, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

class ButtonSink : public WindowSink {
 public:
  explicit ButtonSink(TBitBtn& button) : button(&button) {}

  TBitBtn* button;

  // A press by the user: the program's handler runs as the message loop runs handlers.
  bool Command(unsigned code) override {
    if (code != BN_CLICKED) return false;
    TBitBtn* pressed = button;
    Application.RunHandler([pressed] { pressed->Click(); });
    return true;
  }

  // The dialog manager sends Enter on the focused button to it as a click; it must not
  // make it a plain push button, as it restyles the buttons when the focus moves.
  // A button going takes its roles with it, while its form still holds it.
  bool Message(HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) override {
    if (message == WM_DESTROY) {
      SetButtonRole(window, ButtonRole::Default, false);
      SetButtonRole(window, ButtonRole::Cancel, false);
      return false;
    }
    if (message == WM_GETDLGCODE) {
      result = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      return true;
    }
    return message == BM_SETSTYLE;
  }

  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    RECT face = item.rcItem;
    if (button->Default()) {
      for (int i = 0; i < button->Scaled(kDefaultFrame); ++i) {
        FrameRect(item.hDC, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
      }
    }
    bool down = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &face, BrushOf(button->Color()));
    DrawFaceEdge(item.hDC, face, down, *button);
    if (down) OffsetRect(&face, button->Scaled(kPressedShift), button->Scaled(kPressedShift));
    DrawFace(item, face);
    return true;
  }

 private:
  void DrawFace(const DRAWITEMSTRUCT& item, const RECT& face) {
    HDC dc = item.hDC;
    bool enabled = !(item.itemState & ODS_DISABLED);
    std::wstring text = Utf16(button->Caption());
    HGDIOBJ old_font = SelectObject(dc, FontOf(button->Font()));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              kCaptionFormat | DT_CALCRECT);
    int text_w = text.empty() ? 0 : measured.right;
    int text_h = measured.bottom;
    NativePicture* glyph = button->Glyph();
    int count = button->GlyphCount();
    int glyph_w = glyph ? glyph->width / count : 0;
    int width = face.right - face.left, height = face.bottom - face.top;
    TGlyphPlace at = PlaceGlyphAndText(width, glyph_w, text_w, button->Margin(), button->Spacing());
    HRGN clip = CreateRectRgnIndirect(&face);
    SelectClipRgn(dc, clip);
    if (glyph) {
      int index = enabled || count < 2 ? 0 : 1;
      DrawGlyph(dc, *glyph, count, index, face.left + at.glyph_x,
                face.top + (height - glyph->height + 1) / 2);
    }
    RECT caption{face.left + at.text_x, face.top + (height - text_h + 1) / 2, 0, 0};
    caption.right = caption.left + text_w;
    caption.bottom = caption.top + text_h;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour(button->Font(), button->Color(), enabled));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption, kCaptionFormat);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(dc, old_font);
    if ((item.itemState & ODS_FOCUS) && text_w > 0) {
      InflateRect(&caption, button->Scaled(kFocusReachX), button->Scaled(kFocusReachY));
      DrawFocusRect(dc, &caption);
    }
  }
};

}  // namespace

NativeWidget* backend::NewButton(TBitBtn& button, TWinControl* parent) {
  HWND window = MakeControlWindow(L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0, parent);
  Adopt(window, new ButtonSink(button));
  return AsNative(window);
}

void backend::UpdateButton(NativeWidget* widget, const TBitBtn& button) {
  SetButtonRole(AsWindow(widget), ButtonRole::Default, button.Default());
  SetButtonRole(AsWindow(widget), ButtonRole::Cancel, button.Cancel());
  InvalidateRect(AsWindow(widget), nullptr, TRUE);
}
