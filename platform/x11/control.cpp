// A control's place, caption, font, colour and tab order, kept in step with its FLTK widget.
#include "platform/control.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Enumerations.H>

#include <algorithm>
#include <limits>

#include "platform/x11/handles.h"
#include "platform/x11/look.h"

TControl::~TControl() {
  if (!widget_) return;
  if (parent_) parent_->RemoveChild(this);
  delete AsWidget(widget_);
}

void TControl::AttachWidget(NativeWidget* widget) {
  widget_ = widget;
  if (parent_) parent_->InsertChild(this);
  SetBounds(left_, top_, width_, height_);
  WidgetOf(*this)->copy_label(caption_.c_str());
  ApplyLook();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!widget_) return;
  int ox = parent_ ? parent_->ClientOriginX() : 0;
  int oy = parent_ ? parent_->ClientOriginY() : 0;
  WidgetOf(*this)->resize(ox + left, oy + top, width, height);
}

bool TControl::Visible() const { return widget_ && WidgetOf(*this)->visible(); }

void TControl::SetVisible(bool visible) {
  if (!widget_) return;
  if (visible) {
    WidgetOf(*this)->show();
  } else {
    WidgetOf(*this)->hide();
  }
}

bool TControl::Enabled() const { return widget_ && WidgetOf(*this)->active(); }

void TControl::SetEnabled(bool enabled) {
  if (!widget_) return;
  if (enabled) {
    WidgetOf(*this)->activate();
  } else {
    WidgetOf(*this)->deactivate();
  }
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (widget_) WidgetOf(*this)->copy_label(caption_.c_str());
}

void TControl::ApplyLook() {
  WidgetOf(*this)->labelfont(FltkFont(font_));
  WidgetOf(*this)->labelsize(font_.Height);
  WidgetOf(*this)->labelcolor(FltkColor(font_.Color));
  WidgetOf(*this)->color(FltkColor(color_));
  WidgetOf(*this)->redraw();
}

int TWinControl::ClientOriginX() const { return Parent() ? WidgetOf(*this)->x() : 0; }
int TWinControl::ClientOriginY() const { return Parent() ? WidgetOf(*this)->y() : 0; }

// FLTK would give a shown window's focus back to the control that had it last.
bool TWinControl::SelectFirst() {
  for (TControl* child : children_) {
    Fl_Widget* widget = WidgetOf(*child);
    auto* holder = dynamic_cast<TWinControl*>(child);
    if (holder ? widget->takesevents() && holder->SelectFirst() : widget->take_focus() != 0) {
      return true;
    }
  }
  return false;
}

void TWinControl::InsertChild(TControl* child) {
  children_.push_back(child);
  GroupOf(*this)->add(WidgetOf(*child));
  SortByTabOrder();
}

void TWinControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  GroupOf(*this)->remove(WidgetOf(*child));
}

// FLTK moves the focus in child order, and a window shown gives it to the first child that
// takes it. Controls without a tab order follow those that have one, in creation order, so a
// panel holding a memo does not come before the button with TabOrder 0.
void TWinControl::SortByTabOrder() {
  auto place = [](const TControl* c) {
    return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
  };
  std::stable_sort(children_.begin(), children_.end(),
                   [&place](TControl* a, TControl* b) { return place(a) < place(b); });
  Fl_Group* group = GroupOf(*this);
  for (TControl* child : children_) {
    if (WidgetOf(*child)) group->remove(WidgetOf(*child));
  }
  for (TControl* child : children_) {
    if (WidgetOf(*child)) group->add(WidgetOf(*child));
  }
}
