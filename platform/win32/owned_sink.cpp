// Windows that own their sinks: system controls subclassed, and our holder window class.
#include "platform/win32/owned_sink.h"

#include "platform/win32/look.h"

namespace {

// Gives a window's messages to the sink tied to it before the window's own class sees them. System
// controls come here through the subclass procedure that Adopt installs, holders through the
// procedure of their own class; both call Forward, which finds the sink by the window's property.
// A message that a holder's own sink leaves goes on to the sink of the child it concerns, then to
// the holder's defaults, and last to DefWindowProcW.
constexpr UINT_PTR kSubclassId = 1;
constexpr const wchar_t* kHolderClass = L"flitt_ss.Holder";

// The sink goes with the window; messages that come after that reach the class alone.
bool Forward(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The cast holds only for windows tied through Adopt or MakeHolder, which take a WindowSink.
  auto* sink = static_cast<WindowSink*>(SinkOf(window));
  if (!sink) return false;
  if (message == WM_NCDESTROY) {
    // Untied before the delete, so a message sent while the destructor runs finds no sink. The
    // false result lets the class still see WM_NCDESTROY.
    SetSink(window, nullptr);
    delete sink;
    return false;
  }
  return sink->Message(window, message, wParam, lParam, result);
}

LRESULT CALLBACK Subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR, DWORD_PTR) {
  LRESULT result = 0;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, Subclassed, kSubclassId);
  if (Forward(window, message, wParam, lParam, result)) return result;
  return DefSubclassProc(window, message, wParam, lParam);
}

BOOL CALLBACK SendFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

bool HolderDefaults(HWND window, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SETFOCUS:
      if (HWND first = FirstTabStopWithin(window)) SetFocus(first);
      return true;
    case WM_SETFONT:
      EnumChildWindows(window, SendFont, static_cast<LPARAM>(wParam));
      return true;
    case WM_ENABLE:
      // Direct children are enough: a nested holder gets its own WM_ENABLE from EnableWindow and
      // passes it on.
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        EnableWindow(child, static_cast<BOOL>(wParam));
      }
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK HolderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Forward(window, message, wParam, lParam, result)) return result;
  if (RelayToChild(message, wParam, lParam, result)) return result;
  if (HolderDefaults(window, message, wParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* HolderClass() {
  static const bool registered = [] {
    WNDCLASSW holder{};
    holder.lpfnWndProc = HolderProcedure;
    holder.hInstance = GetModuleHandleW(nullptr);
    holder.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    holder.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    holder.lpszClassName = kHolderClass;
    return RegisterClassW(&holder) != 0;
  }();
  static_cast<void>(registered);
  return kHolderClass;
}

}  // namespace

bool WindowSink::Message(HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void Adopt(HWND window, WindowSink* sink) {
  SetSink(window, sink);
  SetWindowSubclass(window, Subclassed, kSubclassId, 0);
}

HWND MakeHolder(const TWinControl* parent, WindowSink* sink) {
  HWND window = nullptr;
  try {
    window = MakeControlWindow(HolderClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
  } catch (...) {
    delete sink;
    throw;
  }
  // Messages sent during creation find no sink yet and take the default path.
  SetSink(window, sink);
  return window;
}
