// TSpinEdit: the platform's numeric edit, an input field with up and down buttons.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control.h"
#include "platform/controls/spinrange.h"

// Setting Value clamps it into [MinValue, MaxValue]; reading it converts the text without
// clamping (text that is not an integer reads as MinValue); the focus leaving the edit
// corrects its text into the range. The buttons and the Up and Down keys step by 1 without
// wrapping. Enter is left to the form, so it presses the default button. Focused other than by
// a click into its text (by the keyboard, or as its form is shown), it selects all its text.
class TSpinEdit : public TControl {
 public:
  TSpinEdit(TComponent* owner, TWinControl* parent);
  ~TSpinEdit() override;

  std::int32_t MinValue() const { return range_.MinValue; }
  void SetMinValue(std::int32_t value) { range_.MinValue = value; }
  std::int32_t MaxValue() const { return range_.MaxValue; }
  void SetMaxValue(std::int32_t value) { range_.MaxValue = value; }
  std::int32_t Value() const;
  void SetValue(std::int32_t value);
  std::string Text() const;
  void SetText(const std::string& text);
  // Steps the value by `delta` within the range: the buttons and the Up and Down keys.
  void Step(int delta);
  // Corrects the text into the range: the focus leaving the edit.
  void CorrectText();

  // MinValue, MaxValue, Value and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

 protected:
  void ApplyLook() override;

 private:
  TSpinRange range_;
};
