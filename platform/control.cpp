// What a control keeps whatever its widget: the layout's properties and the tab order.
#include "platform/control.h"

TControl::TControl(TComponent* owner, TWinControl* parent)
    : TComponent(owner), parent_(parent) {}

void TControl::SetTabOrder(int order) {
  tab_order_ = order;
  if (parent_) parent_->SortByTabOrder();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  if (widget_) ApplyLook();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  if (widget_) ApplyLook();
}

void TControl::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Left") {
    SetBounds(value.AsInt(), top_, width_, height_);
  } else if (name == "Top") {
    SetBounds(left_, value.AsInt(), width_, height_);
  } else if (name == "Width") {
    SetBounds(left_, top_, value.AsInt(), height_);
  } else if (name == "Height") {
    SetBounds(left_, top_, width_, value.AsInt());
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
    TFont font = font_;
    ApplyFontProperty(font, name.substr(5), value);
    SetFont(font);
  } else {
    TComponent::SetProperty(name, value);
  }
}
