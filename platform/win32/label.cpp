// The label as an owner-drawn static window: one line from the top of its box, aligned,
// clipped to the box, on its background colour.
#include "platform/backend.h"
#include "platform/controls/label.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"
#include "platform/win32/text.h"

namespace {

// Each draw request reads the label's colour, font, caption and alignment afresh, so the sink has
// no copies to keep in step. NewLabel makes the window first, then ties a sink to it.
class LabelSink : public WindowSink {
 public:
  explicit LabelSink(const TLabel& label) : label_(label) {}

  bool DrawItem(const DRAWITEMSTRUCT& item) override {
    RECT box = item.rcItem;
    FillRect(item.hDC, &box, BrushOf(label_.Color()));
    HGDIOBJ old_font = SelectObject(item.hDC, FontOf(label_.Font()));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC,
                 TextColour(label_.Font(), label_.Color(), !(item.itemState & ODS_DISABLED)));
    std::wstring text = Utf16(label_.Caption());
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_NOPREFIX | DT_TOP | Alignment());
    // The DC is only lent for this draw, so it gets its own font back; FontOf's font is shared and
    // stays undeleted.
    SelectObject(item.hDC, old_font);
    return true;
  }

 private:
  UINT Alignment() const {
    if (label_.Alignment() == taRightJustify) return DT_RIGHT;
    if (label_.Alignment() == taCenter) return DT_CENTER;
    return DT_LEFT;
  }

  // Held by reference, so the label must outlive the sink's last draw.
  const TLabel& label_;
};

}  // namespace

NativeWidget* backend::NewLabel(TLabel& label, TWinControl* parent) {
  HWND window = MakeControlWindow(L"STATIC", SS_OWNERDRAW, 0, parent);
  Adopt(window, new LabelSink(label));
  return AsNative(window);
}
