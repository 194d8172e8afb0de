// What a control keeps whatever its widget: place, caption, look, the layout's properties, and
// the children of a holder in tab order.
#include "platform/control.h"

#include <algorithm>
#include <limits>

#include "platform/backend.h"

TControl::TControl(TComponent* owner, TWinControl* parent)
    : TComponent(owner), parent_(parent), ppi_(parent ? parent->PixelsPerInch() : kLayoutDpi) {
  // At 144 DPI, a layout height of 12 becomes 18.
  font_.Height = Scaled(layout_font_height_);
}

TControl::~TControl() { DestroyWidget(); }

void TControl::AttachWidget(NativeWidget* widget) {
  // Set before InsertChild, whose sort passes the parent's back end only children that have a
  // widget. The calls below then apply what was stored while there was none.
  widget_ = widget;
  if (parent_) parent_->InsertChild(this);
  SetBounds(left_, top_, width_, height_);
  backend::SetWidgetText(widget_, caption_);
  ApplyLook();
}

void TControl::DestroyWidget() {
  if (!widget_) return;
  // RemoveChild reads this control's Native(), so it must run before widget_ is cleared. Clearing
  // it before the back end destroys the widget makes a second call do nothing.
  if (parent_) parent_->RemoveChild(this);
  NativeWidget* widget = widget_;
  widget_ = nullptr;
  backend::DestroyWidget(widget);
}

void TControl::DetachWidget() { widget_ = nullptr; }

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Without a widget the bounds are only kept; AttachWidget applies them later.
  if (widget_) {
    backend::PlaceWidget(widget_, parent_ ? parent_->Native() : nullptr, left, top, width, height);
  }
}

bool TControl::Visible() const { return widget_ && backend::WidgetVisible(widget_); }

void TControl::SetVisible(bool visible) {
  // Nothing is stored here: without a widget the request is lost, unlike a caption or colour.
  if (widget_) backend::ShowWidget(widget_, visible);
}

bool TControl::Enabled() const { return widget_ && backend::WidgetEnabled(widget_); }

void TControl::SetEnabled(bool enabled) {
  if (widget_) backend::EnableWidget(widget_, enabled);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (widget_) backend::SetWidgetText(widget_, caption_);
}

void TControl::SetTabOrder(int order) {
  tab_order_ = order;
  if (parent_) parent_->SortByTabOrder();
}

void TControl::SetFont(const TFont& font) {
  // Zero marks the height as the program's own, so SetPixelsPerInch no longer rescales it.
  layout_font_height_ = 0;
  font_ = font;
  if (widget_) ApplyLook();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  if (widget_) ApplyLook();
}

void TControl::ApplyLook() { backend::ApplyLook(widget_, font_, color_); }

void TControl::UseWindowColours() {
  // Written directly rather than through SetFont, which would end the scaling of the layout's font
  // height. SetColor then applies both colours.
  font_.Color = clWindowText;
  SetColor(clWindow);
}

void TControl::SetPixelsPerInch(int ppi) {
  // Stored first, because the placing and scaling below read it. A control no layout has placed
  // keeps its bounds.
  ppi_ = ppi;
  if (laid_out_.given) PlaceAsLaidOut();
  if (layout_font_height_ > 0) font_.Height = Scaled(layout_font_height_);
  if (widget_) ApplyLook();
}

void TControl::PlaceAsLaidOut() {
  // With left 10 and width 20 at 144 DPI, the edges 10 and 30 become 15 and 45, so the length is
  // 30.
  TSpan across = ScaleSpan(laid_out_.left, laid_out_.width, ppi_);
  TSpan down = ScaleSpan(laid_out_.top, laid_out_.height, ppi_);
  SetBounds(across.start, down.start, across.length, down.length);
}

void TControl::SetLayoutPlace(const std::string& name, int value) {
  // Only the first figure copies the current bounds. From bounds of all zeros, Left 8 and then
  // Width 75 give 8, 0, 75, 0. A later SetBounds does not change these figures, so the next layout
  // figure or change of DPI places the control by them again.
  if (!laid_out_.given) laid_out_ = {left_, top_, width_, height_, true};
  if (name == "Left") laid_out_.left = value;
  if (name == "Top") laid_out_.top = value;
  if (name == "Width") laid_out_.width = value;
  if (name == "Height") laid_out_.height = value;
  PlaceAsLaidOut();
}

// The height in the layouts' pixels, the rest as it is.
void TControl::SetLayoutFont(const std::string& field, const TPropertyValue& value) {
  // Works on a copy, so a value that raises leaves the font in use unchanged.
  TFont font = font_;
  ApplyFontProperty(font, field, value);
  if (field == "Height") {
    // Keeps the unscaled figure, so each change of DPI scales from it and rounding does not build
    // up.
    layout_font_height_ = font.Height;
    font.Height = Scaled(font.Height);
  }
  font_ = font;
  if (widget_) ApplyLook();
}

void TControl::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Left" || name == "Top" || name == "Width" || name == "Height") {
    SetLayoutPlace(name, value.AsInt());
  } else if (name == "Caption") {
    SetCaption(value.AsString());
  } else if (name == "Color") {
    SetColor(ColorFromLayout(value));
  } else if (name == "Visible") {
    SetVisible(value.AsBool());
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "TabOrder") {
    SetTabOrder(value.AsInt());
  } else if (name.rfind("Font.", 0) == 0) {
    // Drops the five characters of "Font.", so "Font.Height" arrives as "Height".
    SetLayoutFont(name.substr(5), value);
  } else {
    // The base takes Name and raises Exception for the rest.
    TComponent::SetProperty(name, value);
  }
}

// The toolkits would give a shown window's focus back to the control that had it last.
bool TWinControl::SelectFirst() {
  for (TControl* child : children_) {
    NativeWidget* widget = child->Native();
    if (!widget) continue;
    auto* holder = dynamic_cast<TWinControl*>(child);
    // A holder is not given the focus itself: it is searched if visible and enabled, and when
    // nothing inside takes the focus the loop goes on to its next sibling.
    if (holder ? backend::WidgetTakesEvents(widget) && holder->SelectFirst()
               : backend::FocusWidget(widget)) {
      return true;
    }
  }
  return false;
}

void TWinControl::SetPixelsPerInch(int ppi) {
  TControl::SetPixelsPerInch(ppi);
  // The call is virtual, so a child that holds controls passes the DPI on to its own.
  for (TControl* child : children_) child->SetPixelsPerInch(ppi);
}

void TWinControl::InsertChild(TControl* child) {
  // Added last, so the stable sort puts it after siblings of equal order.
  children_.push_back(child);
  SortByTabOrder();
}

void TWinControl::RemoveChild(TControl* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  // The others keep their order, so no new sort is needed.
  if (Native()) backend::RemoveFromHolder(Native(), child->Native());
}

// Controls without a tab order follow those that have one, in creation order, so a panel
// holding a memo does not come before the button with TabOrder 0.
void TWinControl::SortByTabOrder() {
  auto place = [](const TControl* c) {
    // Orders -1, 1, 0 sort as 0, 1, -1.
    return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
  };
  std::stable_sort(children_.begin(), children_.end(),
                   [&place](TControl* a, TControl* b) { return place(a) < place(b); });
  std::vector<NativeWidget*> widgets;
  for (TControl* child : children_) {
    if (child->Native()) widgets.push_back(child->Native());
  }
  // Hands over the complete list each time, as the back end makes the holder hold exactly these
  // widgets.
  if (Native()) backend::StackInTabOrder(Native(), widgets);
}
