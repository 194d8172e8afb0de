// The memo's lines, style and layout properties, whatever shows its text.
#include "platform/controls/memo.h"

#include "platform/backend.h"

namespace {

// Keeps a memo's lines and style and pushes them to the backend widget as they change. The lines
// stay here as a list, while the widget gets them as one joined text. Scroll bars and word wrap
// travel together, so changing either sends both.
constexpr std::pair<const char*, TScrollStyle> kScrollStyles[] = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical},
    {"ssBoth", ssBoth}};

}  // namespace

TMemo::TMemo(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {
  AttachWidget(backend::NewMemo(*this, parent));
  UseWindowColours();
  // Needs the widget attached above; it gives the widget the default style, no scroll bars and
  // wrapping on.
  backend::SetMemoStyle(Native(), scroll_bars_, word_wrap_);
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The break goes between lines, not after the last: "a", "", "b" becomes "a\n\nb", and an
    // empty list clears the text.
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  backend::SetMemoText(Native(), text);
}

void TMemo::SetScrollBars(TScrollStyle style) {
  scroll_bars_ = style;
  backend::SetMemoStyle(Native(), scroll_bars_, word_wrap_);
}

void TMemo::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  backend::SetMemoStyle(Native(), scroll_bars_, word_wrap_);
}

void TMemo::ApplyLook() {
  TControl::ApplyLook();
  backend::ApplyTextLook(Native(), Font(), Color());
}

void TMemo::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Lines.Strings") {
    if (value.kind != TPropertyValue::Kind::List) throw Exception("Lines.Strings is not a list");
    SetLines(value.items);
  } else if (name == "ScrollBars") {
    SetScrollBars(IdentFromLayout(value, kScrollStyles, "scroll bar style"));
  } else if (name == "WordWrap") {
    SetWordWrap(value.AsBool());
  } else if (name == "ReadOnly") {
    // True needs no action, as the memo has no editable state to switch.
    if (!value.AsBool()) throw Exception("A memo can only be read-only");
  } else {
    TControl::SetProperty(name, value);
  }
}
