// The label's layout properties, whatever draws it.
#include "platform/controls/label.h"

#include "platform/backend.h"

namespace {

// Stores how a label's text is aligned and has the backend widget redrawn when that changes.
// SetProperty reads the alignment by name from this table and passes names it does not handle to
// TControl.
constexpr std::pair<const char*, TAlignment> kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(backend::NewLabel(*this, parent));
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  backend::RedrawWidget(Native());
}

void TLabel::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Alignment") {
    SetAlignment(IdentFromLayout(value, kAlignments, "alignment"));
  } else if (name == "AutoSize") {
    // The value is read and dropped; the branch keeps AutoSize from reaching
    // TControl::SetProperty.
    value.AsBool();
  } else {
    TControl::SetProperty(name, value);
  }
}
