// Controls' windows on Win32: their place in their holder, caption, look, and the focus.
#include "platform/backend.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/text.h"

namespace backend {

// The sinks the windows own go with them.
void DestroyWidget(NativeWidget* widget) { DestroyWindow(AsWindow(widget)); }

// Every holder of controls is a window of its own, so children are placed from its corner.
void PlaceWidget(NativeWidget* widget, NativeWidget*, int left, int top, int width, int height) {
  PlaceWindow(AsWindow(widget), left, top, width, height);
}

// The control's own flag: a control on a hidden form is still visible.
bool WidgetVisible(NativeWidget* widget) {
  return (GetWindowLongW(AsWindow(widget), GWL_STYLE) & WS_VISIBLE) != 0;
}

void ShowWidget(NativeWidget* widget, bool visible) {
  ShowWindow(AsWindow(widget), visible ? SW_SHOWNA : SW_HIDE);
}

bool WidgetEnabled(NativeWidget* widget) { return IsWindowEnabled(AsWindow(widget)); }

void EnableWidget(NativeWidget* widget, bool enabled) { EnableWindow(AsWindow(widget), enabled); }

bool WidgetTakesEvents(NativeWidget* widget) {
  LONG style = GetWindowLongW(AsWindow(widget), GWL_STYLE);
  return (style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool FocusWidget(NativeWidget* widget) {
  HWND first = FirstTabStop(AsWindow(widget));
  if (!first) return false;
  SetFocus(first);
  return GetFocus() == first;
}

void SetWidgetText(NativeWidget* widget, const std::string& text) {
  SetWindowTextW(AsWindow(widget), Utf16(text).c_str());
}

// The colours are asked for as the window paints (each control's sink answers them).
void ApplyLook(NativeWidget* widget, const TFont& font, TColor) {
  SendMessageW(AsWindow(widget), WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(font)), FALSE);
  InvalidateRect(AsWindow(widget), nullptr, TRUE);
}

// The memo's and the spin edit's edit windows ask for their colours as they paint.
void ApplyTextLook(NativeWidget* widget, const TFont&, TColor) {
  RedrawWindow(AsWindow(widget), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void RedrawWidget(NativeWidget* widget) { InvalidateRect(AsWindow(widget), nullptr, TRUE); }

// The dialog keys move the focus in Z order, so the children's windows are stacked in tab
// order.
void StackInTabOrder(NativeWidget*, const std::vector<NativeWidget*>& children) {
  HWND after = HWND_TOP;
  for (NativeWidget* child : children) {
    HWND window = AsWindow(child);
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = window;
  }
}

// A child window leaves its holder as it is destroyed.
void RemoveFromHolder(NativeWidget*, NativeWidget*) {}

}  // namespace backend
