// The spin edit's widgets: a filtered input field and two repeating arrow buttons; the wheel.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <functional>

#include "platform/backend.h"
#include "platform/controls/spinedit.h"
#include "platform/x11/frames.h"
#include "platform/x11/handles.h"
#include "platform/x11/look.h"

namespace {

// In the layouts' pixels: the buttons' width, a pressed arrow's move, and the arrow's reach
// from its middle across and along.
constexpr int kButtonWidth = 15;
constexpr int kPressedShift = 1;
constexpr int kArrowHalfWidth = 3;
constexpr int kArrowHalfHeight = 2;
constexpr double kRepeatDelay = 0.5;     // seconds a button is held before it repeats
constexpr double kRepeatInterval = 0.1;  // seconds between repeated steps

bool IsRejectedTyping() {
  if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) return false;
  const char* text = Fl::event_text();
  for (int i = 0; i < Fl::event_length(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != 0x7F && !IsSpinEditChar(static_cast<char>(c))) return true;
  }
  return false;
}

class SpinInput : public Fl_Input {
 public:
  SpinInput() : Fl_Input(0, 0, 0, 0) {}

  std::function<void(int)> on_step;
  std::function<void()> on_leave;

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      int key = Fl::event_key();
      if (key == FL_Up || key == FL_Down) {
        if (on_step) on_step(key == FL_Up ? 1 : -1);
        return 1;
      }
      // The arrows along the text stay in the edit, never moving the focus away.
      if (key == FL_Left || key == FL_Right) {
        Fl_Input::handle(event);
        return 1;
      }
      if (IsRejectedTyping()) return 1;
    }
    if (event == FL_PUSH) {
      clicking_ = true;
      int handled = Fl_Input::handle(event);
      clicking_ = false;
      return handled;
    }
    int handled = Fl_Input::handle(event);
    if (event == FL_FOCUS && !clicking_) SelectAll();
    if (event == FL_UNFOCUS && on_leave) on_leave();
    return handled;
  }

 private:
  // An edit that gets the focus other than by a click into its text (by the keyboard, as
  // its form is shown or activated) has all of its text selected, so typing replaces it.
  void SelectAll() { position(size(), 0); }

  bool clicking_ = false;
};

// Steps once when pressed, then again and again while held; never takes the focus.
class SpinButton : public Fl_Widget {
 public:
  SpinButton(const TSpinEdit& edit, int direction)
      : Fl_Widget(0, 0, 0, 0), edit_(edit), direction_(direction) {
    box(FL_UP_BOX);
    clear_visible_focus();
  }
  ~SpinButton() override { Fl::remove_timeout(Repeat, this); }

  std::function<void(int)> on_step;

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        SetPressed(true);
        if (on_step) on_step(direction_);
        Fl::add_timeout(kRepeatDelay, Repeat, this);
        return 1;
      case FL_DRAG:
        return 1;
      case FL_RELEASE:
      case FL_HIDE:
      case FL_DEACTIVATE:
        SetPressed(false);
        Fl::remove_timeout(Repeat, this);
        return event == FL_RELEASE;
      default:
        return Fl_Widget::handle(event);
    }
  }

 protected:
  void draw() override {
    draw_box(ScaledBox(pressed_ ? FL_DOWN_BOX : FL_UP_BOX, edit_.PixelsPerInch()), color());
    int shift = pressed_ ? edit_.Scaled(kPressedShift) : 0;
    int cx = x() + w() / 2 + shift;
    int cy = y() + h() / 2 + shift;
    int half_width = edit_.Scaled(kArrowHalfWidth);
    int tip = direction_ > 0 ? -edit_.Scaled(kArrowHalfHeight) : edit_.Scaled(kArrowHalfHeight);
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_polygon(cx, cy + tip, cx - half_width, cy - tip, cx + half_width, cy - tip);
  }

 private:
  static void Repeat(void* data) {
    auto* button = static_cast<SpinButton*>(data);
    Fl::repeat_timeout(kRepeatInterval, Repeat, data);
    if (button->on_step) button->on_step(button->direction_);
  }

  void SetPressed(bool pressed) {
    pressed_ = pressed;
    redraw();
  }

  const TSpinEdit& edit_;
  int direction_;
  bool pressed_ = false;
};

class SpinEditWidget : public Fl_Group, public TextWidget {
 public:
  explicit SpinEditWidget(const TSpinEdit& edit) : Fl_Group(0, 0, 0, 0), edit_(edit) {
    input = new SpinInput;
    up = new SpinButton(edit, 1);
    down = new SpinButton(edit, -1);
    end();
    resizable(nullptr);
  }

  std::function<void(int)> on_wheel;

  // The wheel over any part steps the value: one step a notch, up for a notch away from the
  // user, as desktop spin boxes do; it leaves the focus where it is.
  int handle(int event) override {
    if (event == FL_MOUSEWHEEL && Fl::event_dy() != 0) {
      if (on_wheel) on_wheel(-Fl::event_dy());
      return 1;
    }
    return Fl_Group::handle(event);
  }

  void ApplyTextLook(const TFont& font, TColor color) override {
    input->textfont(FltkFont(font));
    input->textsize(font.Height);
    input->textcolor(FltkColor(font.Color));
    input->color(FltkColor(color));
    input->redraw();
  }

  // Placed anew whenever the edit is, its DPI's frames and widths with it.
  void resize(int x, int y, int w, int h) override {
    Fl_Widget::resize(x, y, w, h);
    int full_width = edit_.Scaled(kButtonWidth);
    int button_width = w < 2 * full_width ? w / 2 : full_width;
    input->box(ScaledBox(FL_DOWN_BOX, edit_.PixelsPerInch()));
    input->resize(x, y, w - button_width, h);
    up->resize(x + w - button_width, y, button_width, h / 2);
    down->resize(x + w - button_width, y + h / 2, button_width, h - h / 2);
  }

  SpinInput* input;
  SpinButton* up;
  SpinButton* down;

 private:
  const TSpinEdit& edit_;
};

SpinEditWidget* Parts(NativeWidget* widget) {
  return static_cast<SpinEditWidget*>(AsWidget(widget));
}

}  // namespace

NativeWidget* backend::NewSpinEdit(TSpinEdit& edit, TWinControl*) {
  auto* widget = new SpinEditWidget(edit);
  widget->box(FL_NO_BOX);
  auto step = [&edit, widget](int delta) {
    widget->input->take_focus();
    edit.Step(delta);
  };
  widget->up->on_step = step;
  widget->down->on_step = step;
  widget->input->on_step = [&edit](int delta) { edit.Step(delta); };
  widget->on_wheel = [&edit](int delta) { edit.Step(delta); };
  widget->input->on_leave = [&edit] { edit.CorrectText(); };
  return AsNative(widget);
}

std::string backend::SpinEditText(NativeWidget* widget) { return Parts(widget)->input->value(); }

void backend::SetSpinEditText(NativeWidget* widget, const std::string& text) {
  Parts(widget)->input->value(text.c_str());
}
