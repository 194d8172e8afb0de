// The label's layout properties, whatever draws it.
#include "platform/controls/label.h"

namespace {

constexpr std::pair<const char*, TAlignment> kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace

void TLabel::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Alignment") {
    SetAlignment(IdentFromLayout(value, kAlignments, "alignment"));
  } else if (name == "AutoSize") {
    value.AsBool();
  } else {
    TControl::SetProperty(name, value);
  }
}
