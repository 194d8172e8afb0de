// The modal message box: the error icon and the text, above our stay-on-top forms, holding the
// input while it is open.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/x11/cursor_state.h"
#include "platform/x11/display.h"
#include "platform/x11/grabs.h"
#include "platform/x11/identity.h"
#include "platform/x11/stay_on_top.h"
#include "platform/x11/xscreen.h"
#include "platform/x11/xwindow.h"

namespace {

constexpr int kMargin = 14;
// FLTK draws a label this far inside its widget's edges.
constexpr int kLabelInset = 3;
constexpr int kTextSize = 13;
constexpr int kMaxTextWidth = 440;
constexpr int kMinWidth = 220;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr const char* kButtonCaption = "OK";
// The error icon, drawn as the toolkit's own alert draws its icon: a mark in a raised square.
constexpr int kIconSize = 50;
constexpr int kIconMarkSize = 34;
constexpr const char* kIconMark = "!";

// FLTK reads '@' in a label as the start of a symbol; doubled, it is a plain '@'.
std::string PlainLabel(const std::string& text) {
  std::string label;
  for (char c : text) {
    label += c;
    if (c == '@') label += c;
  }
  return label;
}

// Only the left mouse button presses the button, as it does every button of the program.
void Dismiss(Fl_Widget* button, void*) {
  if (Fl::event() == FL_RELEASE && Fl::event_button() != FL_LEFT_MOUSE) return;
  button->window()->hide();
}

// The keyboard focus as it was before the box, given back when the box has gone.
class FocusRestorer {
 public:
  FocusRestorer() { XGetInputFocus(XDisplay(), &window_, &revert_); }
  ~FocusRestorer() {
    if (window_ == None || window_ == PointerRoot) return;
    XErrorTrap trap;
    XSetInputFocus(XDisplay(), window_, revert_, CurrentTime);
  }
  FocusRestorer(const FocusRestorer&) = delete;
  FocusRestorer& operator=(const FocusRestorer&) = delete;

 private:
  Window window_ = None;
  int revert_ = RevertToParent;
};

// The other windows' grabs are let go while the box is open, so the box gets the input.
class GrabsSuspended {
 public:
  GrabsSuspended() { GrabKeeper::SuspendAll(); }
  ~GrabsSuspended() { GrabKeeper::ResumeAll(); }
  GrabsSuspended(const GrabsSuspended&) = delete;
  GrabsSuspended& operator=(const GrabsSuspended&) = delete;
};

// The windows that hold the screen step just below the box while it is shown.
void RunBox(Fl_Window& box) {
  box.show();
  Window xid = fl_xid(&box);
  SetWindowClass(xid);
  SetWindowIcon(xid);
  WaitUntilViewable(xid);
  ApplyCursorState(xid);
  RequestStayOnTop(xid);
  Window previous = TopKeeper::KeepBelow(xid);
  FocusWindow(xid);
  while (box.shown() && !Application.Terminated()) {
    ForgetRootSize();
    Fl::wait();
  }
  TopKeeper::KeepBelow(previous);
}

}  // namespace

void backend::RunMessageBox(const std::string& caption, const std::string& text) {
  XDisplay();
  FocusRestorer focus;
  GrabsSuspended grabs;

  std::string label = PlainLabel(text);
  fl_font(FL_HELVETICA, kTextSize);
  int text_w = kMaxTextWidth, text_h = 0;
  fl_measure(label.c_str(), text_w, text_h);
  int text_x = 2 * kMargin + kIconSize;
  int width = std::max(kMinWidth, text_x + text_w + kMargin);
  int body_h = std::max(text_h, kIconSize);
  int height = 3 * kMargin + body_h + kButtonHeight;

  Fl_Group* previous = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Window box(width, height);
  box.copy_label(caption.c_str());
  Fl_Box icon(kMargin, kMargin, kIconSize, kIconSize, kIconMark);
  icon.box(FL_THIN_UP_BOX);
  icon.color(FL_WHITE);
  icon.labelfont(FL_TIMES_BOLD);
  icon.labelsize(kIconMarkSize);
  icon.labelcolor(FL_RED);
  Fl_Box message(text_x - kLabelInset, kMargin, width - text_x - kMargin + 2 * kLabelInset, text_h);
  message.copy_label(label.c_str());
  message.labelsize(kTextSize);
  message.align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
  Fl_Return_Button ok((width - kButtonWidth) / 2, 2 * kMargin + body_h, kButtonWidth,
                      kButtonHeight, kButtonCaption);
  ok.callback(Dismiss);
  box.end();
  box.set_modal();
  Fl_Group::current(previous);

  int x = 0, y = 0;
  CentreOnPointerMonitor(box.w(), box.h(), x, y);
  box.position(x, y);
  RunBox(box);
}
