// The spin edit's value, stepping, correction and layout properties, whatever widget shows it.
#include "platform/controls/spinedit.h"

std::int32_t TSpinEdit::Value() const { return range_.ValueOf(Text()); }

void TSpinEdit::SetValue(std::int32_t value) {
  SetText(std::to_string(range_.Clamp(value)));
}

void TSpinEdit::Step(int delta) { SetValue(range_.Clamp(std::int64_t{Value()} + delta)); }

void TSpinEdit::CorrectText() {
  std::string corrected = range_.Corrected(Text());
  if (corrected != Text()) SetText(corrected);
}

void TSpinEdit::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "MinValue") {
    SetMinValue(value.AsInt());
  } else if (name == "MaxValue") {
    SetMaxValue(value.AsInt());
  } else if (name == "Value") {
    SetValue(value.AsInt());
  } else {
    TControl::SetProperty(name, value);
  }
}
