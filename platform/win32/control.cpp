// A control's place, caption, font, visibility and tab order, kept in step with its window.
#include "platform/control.h"

#include <algorithm>
#include <limits>

#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/text.h"

// The sinks the windows own go with them.
TControl::~TControl() {
  if (!widget_) return;
  if (parent_) parent_->RemoveChild(this);
  DestroyWindow(WindowOf(*this));
}

void TControl::AttachWidget(NativeWidget* widget) {
  widget_ = widget;
  if (parent_) parent_->InsertChild(this);
  SetBounds(left_, top_, width_, height_);
  SetWindowTextW(WindowOf(*this), Utf16(caption_).c_str());
  ApplyLook();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (widget_) PlaceWindow(WindowOf(*this), left, top, width, height);
}

// The control's own flag: a control on a hidden form is still visible.
bool TControl::Visible() const {
  return widget_ && (GetWindowLongW(WindowOf(*this), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
  if (widget_) ShowWindow(WindowOf(*this), visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::Enabled() const { return widget_ && IsWindowEnabled(WindowOf(*this)); }

void TControl::SetEnabled(bool enabled) {
  if (widget_) EnableWindow(WindowOf(*this), enabled);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (widget_) SetWindowTextW(WindowOf(*this), Utf16(caption_).c_str());
}

// The colours are asked for as the window paints (each control's sink answers them).
void TControl::ApplyLook() {
  SendMessageW(WindowOf(*this), WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(font_)), FALSE);
  InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

// Every holder of controls is a window of its own, so children are placed from its corner.
int TWinControl::ClientOriginX() const { return 0; }
int TWinControl::ClientOriginY() const { return 0; }

bool TWinControl::SelectFirst() {
  HWND first = FirstTabStopWithin(GroupOf(*this));
  if (!first) return false;
  SetFocus(first);
  return GetFocus() == first;
}

void TWinControl::InsertChild(TControl* child) {
  children_.push_back(child);
  SortByTabOrder();
}

void TWinControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// The dialog keys move the focus in Z order, so the children's windows are stacked in tab
// order. Controls without a tab order follow those that have one, in creation order.
void TWinControl::SortByTabOrder() {
  auto place = [](const TControl* c) {
    return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
  };
  std::stable_sort(children_.begin(), children_.end(),
                   [&place](TControl* a, TControl* b) { return place(a) < place(b); });
  HWND after = HWND_TOP;
  for (TControl* child : children_) {
    HWND window = WindowOf(*child);
    if (!window) continue;
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = window;
  }
}
