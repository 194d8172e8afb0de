// Drawing and keyboard roles of the bitmap button in FLTK.
#include "platform/controls/buttons.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/controls/glyph_place.h"
#include "platform/layout/resource.h"
#include "platform/x11/frames.h"
#include "platform/x11/handles.h"
#include "platform/x11/picture.h"

namespace {

// In the layouts' pixels: the default button's extra black frame, how far a pressed face's
// glyph and caption move, and the focus box's reach around the caption.
constexpr int kDefaultFrame = 1;
constexpr int kPressedShift = 1;
constexpr int kFocusReachX = 2;
constexpr int kFocusReachY = 1;

// The caption without its accelerator marks: "&OK" shows "OK", "&&" shows "&".
std::string ShownCaption(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

bool IsEnter(int key) { return key == FL_Enter || key == FL_KP_Enter; }

class BitBtnWidget : public Fl_Button {
 public:
  explicit BitBtnWidget(TBitBtn& control) : Fl_Button(0, 0, 0, 0), control(&control) {
    callback([](Fl_Widget* w, void*) { static_cast<BitBtnWidget*>(w)->Press(); });
  }

  TBitBtn* control;

  // A press by the user: the program's handler runs as the message loop runs handlers.
  void Press() {
    TBitBtn* pressed = control;
    Application.RunHandler([pressed] { pressed->Click(); });
  }

  int handle(int event) override {
    int key = Fl::event_key();
    if (IsOtherButton(event)) return event == FL_RELEASE;
    if (event == FL_KEYBOARD && Fl::focus() == this && IsEnter(key)) {
      Press();
      return 1;
    }
    if (HandleSpace(event, key)) return 1;
    if (event == FL_UNFOCUS || event == FL_HIDE || event == FL_DEACTIVATE) ReleaseSpace();
    if (event == FL_SHORTCUT &&
        ((control->Default() && IsEnter(key)) || (control->Cancel() && key == FL_Escape))) {
      Press();
      return 1;
    }
    return Fl_Button::handle(event);
  }

 protected:
  void draw() override {
    int X = x(), Y = y(), W = w(), H = h();
    if (control->Default()) {
      int frame = control->Scaled(kDefaultFrame);
      for (int i = 0; i < frame; ++i) fl_rect(X + i, Y + i, W - 2 * i, H - 2 * i, FL_BLACK);
      X += frame;
      Y += frame;
      W -= 2 * frame;
      H -= 2 * frame;
    }
    Fl_Boxtype face = ScaledBox(value() ? FL_DOWN_BOX : FL_UP_BOX, control->PixelsPerInch());
    draw_box(face, X, Y, W, H, color());
    int shift = value() ? control->Scaled(kPressedShift) : 0;
    X += Fl::box_dx(face) + shift;
    Y += Fl::box_dy(face) + shift;
    W -= Fl::box_dw(face);
    H -= Fl::box_dh(face);
    DrawFace(X, Y, W, H);
  }

 private:
  // Only the left button presses a button; a press or release of another does nothing
  // (a release is still taken, so that it cannot end a left press held meanwhile).
  static bool IsOtherButton(int event) {
    return (event == FL_PUSH || event == FL_RELEASE) && Fl::event_button() != FL_LEFT_MOUSE;
  }

  // Space on the focused button holds it down and presses it when released.
  bool HandleSpace(int event, int key) {
    if (key != ' ') return false;
    if (event == FL_KEYBOARD && Fl::focus() == this && !Fl::event_state(kModifiers)) {
      space_down_ = true;
      value(1);
      return true;
    }
    if (event == FL_KEYUP && space_down_) {
      ReleaseSpace();
      Press();
      return true;
    }
    return false;
  }

  // The focus leaving, or the button going, lets it up without pressing it.
  void ReleaseSpace() {
    if (!space_down_) return;
    space_down_ = false;
    value(0);
  }

  static constexpr int kModifiers = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;
  bool space_down_ = false;

  void DrawFace(int X, int Y, int W, int H) {
    std::string text = ShownCaption(control->Caption());
    fl_font(labelfont(), labelsize());
    int text_w = static_cast<int>(fl_width(text.c_str()));
    NativePicture* glyph = control->Glyph();
    int count = control->GlyphCount();
    int glyph_w = glyph ? glyph->w() / count : 0;
    int glyph_h = glyph ? glyph->h() : 0;
    TGlyphPlace at = PlaceGlyphAndText(W, glyph_w, text_w, control->Margin(), control->Spacing());
    fl_push_clip(X, Y, W, H);
    if (glyph) {
      int index = active_r() || count < 2 ? 0 : 1;
      glyph->draw(X + at.glyph_x, Y + (H - glyph_h + 1) / 2, glyph_w, glyph_h, index * glyph_w, 0);
    }
    int text_top = Y + (H - fl_height() + 1) / 2;
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    fl_draw(text.c_str(), X + at.text_x, text_top + fl_height() - fl_descent());
    fl_pop_clip();
    if (Fl::focus() == this && !text.empty()) {
      int reach_x = control->Scaled(kFocusReachX), reach_y = control->Scaled(kFocusReachY);
      draw_focus(FL_FLAT_BOX, X + at.text_x - reach_x, text_top - reach_y, text_w + 2 * reach_x,
                 fl_height() + 2 * reach_y);
    }
  }
};

}  // namespace

NativeWidget* backend::NewButton(TBitBtn& button, TWinControl*) {
  return AsNative(new BitBtnWidget(button));
}

void backend::UpdateButton(NativeWidget* widget, const TBitBtn&) { AsWidget(widget)->redraw(); }
