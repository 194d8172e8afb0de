// The picture box's and the panel's layout properties, whatever draws them.
#include "platform/controls/extctrls.h"

namespace {

constexpr std::pair<const char*, TPanelBevel> kBevels[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}};

}  // namespace

void TImage::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Picture") {
    SetPicture(value.AsString());
  } else if (name == "Stretch") {
    SetStretch(value.AsBool());
  } else {
    TControl::SetProperty(name, value);
  }
}

void TPanel::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "BevelInner") {
    SetBevelInner(IdentFromLayout(value, kBevels, "bevel"));
  } else if (name == "BevelOuter") {
    SetBevelOuter(IdentFromLayout(value, kBevels, "bevel"));
  } else {
    TControl::SetProperty(name, value);
  }
}
