// The memo over FLTK's text display: lines, scroll bars, wrapping, and Enter kept inside.
#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include "platform/backend.h"
#include "platform/controls/memo.h"
#include "platform/x11/frames.h"
#include "platform/x11/handles.h"
#include "platform/x11/look.h"

namespace {

class MemoWidget : public Fl_Text_Display, public TextWidget {
 public:
  explicit MemoWidget(const TMemo& memo) : Fl_Text_Display(0, 0, 0, 0), memo_(memo) {
    box(FL_DOWN_BOX);
  }
  // The display must let go of the buffer before the buffer goes.
  ~MemoWidget() override { buffer(nullptr); }

  Fl_Text_Buffer& Text() { return text_; }

  // The frame and the scroll bars at the memo's DPI, which the text's area is measured from.
  void resize(int x, int y, int w, int h) override {
    box(ScaledBox(FL_DOWN_BOX, memo_.PixelsPerInch()));
    scrollbar_width(memo_.Scaled(Fl::scrollbar_size()));
    Fl_Text_Display::resize(x, y, w, h);
  }

  void ApplyTextLook(const TFont& font, TColor) override {
    textfont(FltkFont(font));
    textsize(font.Height);
    textcolor(FltkColor(font.Color));
  }

  int handle(int event) override {
    if (event == FL_SHOW) AttachText();
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      return 1;
    }
    if (event == FL_FOCUS || event == FL_UNFOCUS) {
      Fl_Text_Display::handle(event);
      redraw();
      return 1;
    }
    return Fl_Text_Display::handle(event);
  }

 protected:
  void draw() override {
    Fl_Text_Display::draw();
    if (Fl::focus() == this) draw_focus();
  }

 private:
  // A display with text measures it, and measuring loads the fonts: tens of milliseconds
  // that a saver run, which never shows the memo, would spend at start-up. So the display
  // takes its text only when it is first shown.
  void AttachText() {
    if (!buffer()) buffer(text_);
  }

  const TMemo& memo_;
  Fl_Text_Buffer text_;
};

MemoWidget* TextOf(Fl_Widget* widget) { return static_cast<MemoWidget*>(widget); }

Fl_Align ScrollBarSides(TScrollStyle style) {
  switch (style) {
    case ssHorizontal: return FL_ALIGN_BOTTOM;
    case ssVertical: return FL_ALIGN_RIGHT;
    case ssBoth: return FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT;
    case ssNone: break;
  }
  return 0;
}

}  // namespace

NativeWidget* backend::NewMemo(TMemo& memo, TWinControl*) {
  return AsNative(new MemoWidget(memo));
}

void backend::SetMemoText(NativeWidget* widget, const std::string& text) {
  TextOf(AsWidget(widget))->Text().text(text.c_str());
}

void backend::SetMemoStyle(NativeWidget* widget, TScrollStyle bars, bool wrap) {
  MemoWidget* display = TextOf(AsWidget(widget));
  display->scrollbar_align(ScrollBarSides(bars));
  display->wrap_mode(wrap ? Fl_Text_Display::WRAP_AT_BOUNDS : Fl_Text_Display::WRAP_NONE, 0);
  display->resize(display->x(), display->y(), display->w(), display->h());
  display->redraw();
}
