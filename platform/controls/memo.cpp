// The memo's layout properties, whatever shows its text.
#include "platform/controls/memo.h"

namespace {

constexpr std::pair<const char*, TScrollStyle> kScrollStyles[] = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical},
    {"ssBoth", ssBoth}};

}  // namespace

void TMemo::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Lines.Strings") {
    if (value.kind != TPropertyValue::Kind::List) throw Exception("Lines.Strings is not a list");
    SetLines(value.items);
  } else if (name == "ScrollBars") {
    SetScrollBars(IdentFromLayout(value, kScrollStyles, "scroll bar style"));
  } else if (name == "WordWrap") {
    SetWordWrap(value.AsBool());
  } else if (name == "ReadOnly") {
    if (!value.AsBool()) throw Exception("A memo can only be read-only");
  } else {
    TControl::SetProperty(name, value);
  }
}
