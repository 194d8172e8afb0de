// Passing a holder's notifications on to its controls, and the form's default and cancel buttons.
#include "platform/win32/relay.h"

namespace {

// Carries the notifications that Win32 sends to a control's parent back to the control's own sink.
// RelayToChild gets the child's window out of the message, finds the sink in that window's
// property, and lets Ask turn the message into a call on it. Default and cancel buttons are kept
// in window properties too, but on the root window.
constexpr const wchar_t* kSinkProperty = L"flitt_ss.sink";
constexpr const wchar_t* kDefaultProperty = L"flitt_ss.default";
constexpr const wchar_t* kCancelProperty = L"flitt_ss.cancel";

const wchar_t* RoleProperty(ButtonRole role) {
  return role == ButtonRole::Default ? kDefaultProperty : kCancelProperty;
}

// The child window a notification concerns.
HWND Concerned(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // Zero for a menu or accelerator command, which therefore finds no sink and is not relayed.
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    default:
      return nullptr;
  }
}

bool Ask(ControlSink& sink, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      result = 0;
      return sink.Command(HIWORD(wParam));
    case WM_NOTIFY:
      return sink.Notify(*reinterpret_cast<const NMHDR*>(lParam), result);
    case WM_DRAWITEM:
      result = TRUE;
      return sink.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    // Concerned gives no window for other messages, so only the WM_CTLCOLOR ones get here; their
    // wParam is the DC.
    default: {
      HBRUSH brush = sink.ControlColour(reinterpret_cast<HDC>(wParam));
      result = reinterpret_cast<LRESULT>(brush);
      return brush != nullptr;
    }
  }
}

}  // namespace

bool ControlSink::Command(unsigned) { return false; }
bool ControlSink::Notify(const NMHDR&, LRESULT&) { return false; }
bool ControlSink::DrawItem(const DRAWITEMSTRUCT&) { return false; }
HBRUSH ControlSink::ControlColour(HDC) { return nullptr; }

void SetSink(HWND window, ControlSink* sink) {
  if (sink) {
    // Stored as a ControlSink pointer, and SinkOf must read it back as that same type.
    SetPropW(window, kSinkProperty, sink);
  } else {
    RemovePropW(window, kSinkProperty);
  }
}

ControlSink* SinkOf(HWND window) {
  return window ? static_cast<ControlSink*>(GetPropW(window, kSinkProperty)) : nullptr;
}

bool RelayToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  ControlSink* sink = SinkOf(Concerned(message, lParam));
  // Ask may write `result` even when the sink declines, so it counts only on true.
  return sink && Ask(*sink, message, wParam, lParam, result);
}

void SetButtonRole(HWND button, ButtonRole role, bool has_role) {
  HWND root = GetAncestor(button, GA_ROOT);
  if (!root) return;
  const wchar_t* property = RoleProperty(role);
  if (has_role) {
    SetPropW(root, property, button);
  } else if (GetPropW(root, property) == button) {
    RemovePropW(root, property);
  }
}

HWND ButtonWithRole(HWND window, ButtonRole role) {
  HWND root = GetAncestor(window, GA_ROOT);
  auto button = root ? static_cast<HWND>(GetPropW(root, RoleProperty(role))) : nullptr;
  // Checked at each lookup, so a disabled or hidden button keeps its role and answers again once
  // it is usable.
  return button && IsWindowEnabled(button) && IsWindowVisible(button) ? button : nullptr;
}
