// The memo over FLTK's text display: lines, scroll bars, wrapping, and Enter kept inside.
#include "platform/controls/memo.h"

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include "platform/x11/handles.h"
#include "platform/x11/look.h"

// The memo's text is an FLTK text buffer.
struct NativeText : Fl_Text_Buffer {};

namespace {

class MemoWidget : public Fl_Text_Display {
 public:
  explicit MemoWidget(Fl_Text_Buffer* text) : Fl_Text_Display(0, 0, 0, 0), text_(text) {
    box(FL_DOWN_BOX);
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

  Fl_Text_Buffer* text_;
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

TMemo::TMemo(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent), buffer_(std::make_unique<NativeText>()) {
  AttachWidget(AsNative(new MemoWidget(buffer_.get())));
  SetColor(clWhite);
  SetScrollBars(ssNone);
  SetWordWrap(true);
}

// The display must let go of the buffer before the buffer goes.
TMemo::~TMemo() { TextOf(WidgetOf(*this))->buffer(nullptr); }

void TMemo::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  buffer_->text(text.c_str());
}

void TMemo::SetScrollBars(TScrollStyle style) {
  scroll_bars_ = style;
  TextOf(WidgetOf(*this))->scrollbar_align(ScrollBarSides(style));
  WidgetOf(*this)->resize(WidgetOf(*this)->x(), WidgetOf(*this)->y(), WidgetOf(*this)->w(), WidgetOf(*this)->h());
  WidgetOf(*this)->redraw();
}

void TMemo::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  TextOf(WidgetOf(*this))->wrap_mode(wrap ? Fl_Text_Display::WRAP_AT_BOUNDS : Fl_Text_Display::WRAP_NONE,
                               0);
}

void TMemo::ApplyLook() {
  TControl::ApplyLook();
  MemoWidget* display = TextOf(WidgetOf(*this));
  display->textfont(FltkFont(Font()));
  display->textsize(Font().Height);
  display->textcolor(FltkColor(Font().Color));
}
