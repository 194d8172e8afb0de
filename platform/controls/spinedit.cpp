// The spin edit's value, stepping, correction and layout properties, whatever widget shows it.
#include "platform/controls/spinedit.h"

#include "platform/backend.h"

// Runs a numeric edit whose only store of the value is the widget's text: Value parses it on each
// call and SetValue writes it back as digits. The widget must therefore be attached before the
// first SetText. The range rules come from TSpinRange.
TSpinEdit::TSpinEdit(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(backend::NewSpinEdit(*this, parent));
  SetText("0");
  UseWindowColours();
}

// The widget calls back into the edit, so it goes first.
TSpinEdit::~TSpinEdit() { DestroyWidget(); }

std::string TSpinEdit::Text() const { return backend::SpinEditText(Native()); }

void TSpinEdit::SetText(const std::string& text) { backend::SetSpinEditText(Native(), text); }

void TSpinEdit::ApplyLook() {
  TControl::ApplyLook();
  backend::ApplyTextLook(Native(), Font(), Color());
}

std::int32_t TSpinEdit::Value() const { return range_.ValueOf(Text()); }

void TSpinEdit::SetValue(std::int32_t value) {
  SetText(std::to_string(range_.Clamp(value)));
}

// The sum is made in 64 bits, so stepping up from 2147483647 cannot overflow before the clamp.
void TSpinEdit::Step(int delta) { SetValue(range_.Clamp(std::int64_t{Value()} + delta)); }

void TSpinEdit::CorrectText() {
  std::string corrected = range_.Corrected(Text());
  // Text already in its corrected form is not written again; "007" in a range of 0 to 100 becomes
  // "7".
  if (corrected != Text()) SetText(corrected);
}

void TSpinEdit::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "MinValue") {
    // Changing a limit leaves the present text alone until the next SetValue, Step or CorrectText.
    SetMinValue(value.AsInt());
  } else if (name == "MaxValue") {
    SetMaxValue(value.AsInt());
  } else if (name == "Value") {
    SetValue(value.AsInt());
  } else {
    TControl::SetProperty(name, value);
  }
}
