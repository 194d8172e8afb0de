// The test's own form window and its input and pumping helpers.
#include "tests/platform/wtest_form.h"

#include "platform/layout.h"
#include "platform/win32/handles.h"
#include "platform/win32/relay.h"

namespace {

constexpr const wchar_t* kFormClass = L"flitt_ss.TestForm";
constexpr WORD kMarkerKey = VK_F24;
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// What the program's form window does with the controls: their notifications, and the
// dialog's Enter and Escape when no control has the id IDOK or IDCANCEL.
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (RelayToChild(message, wParam, lParam, result)) return result;
  if (message == DM_GETDEFID) {
    HWND button = ButtonWithRole(window, ButtonRole::Default);
    return button ? MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID) : 0;
  }
  if (message == WM_COMMAND && lParam == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    HWND button = ButtonWithRole(window, LOWORD(wParam) == IDOK ? ButtonRole::Default : ButtonRole::Cancel);
    if (ControlSink* sink = SinkOf(button)) sink->Command(BN_CLICKED);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeFormWindow() {
  static const bool registered = [] {
    WNDCLASSW form{};
    form.lpfnWndProc = FormProcedure;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kFormClass;
    return RegisterClassW(&form) != 0;
  }();
  static_cast<void>(registered);
  return CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"", kFormStyle, 0, 0, 100, 100, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

INPUT KeyInput(WORD key, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = flags;
  return input;
}

INPUT MouseInput(DWORD flags, int x = 0, int y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags;
  return input;
}

}  // namespace

TTestForm::TTestForm(const std::string& layout) : TWinControl(nullptr, nullptr) {
  AttachWidget(AsNative(MakeFormWindow()));
  ReadComponentLayout(*this, layout);
  ShowWindow(Window(), SW_SHOW);
  SetForegroundWindow(Window());
  SelectFirst();
  wt::Settle(Window());
}

// The controls go first, while the window still holds theirs.
TTestForm::~TTestForm() { DestroyComponents(); }

HWND TTestForm::Window() const { return WindowOf(*this); }

void TTestForm::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "ClientWidth") {
    SetBounds(Left(), Top(), value.AsInt(), Height());
  } else if (name == "ClientHeight") {
    SetBounds(Left(), Top(), Width(), value.AsInt());
  } else if (name == "BorderStyle" || name == "BorderIcons" || name == "Position" ||
             name == "OnCreate") {
    return;
  } else {
    TControl::SetProperty(name, value);
  }
}

TNotifyEvent TTestForm::FindHandler(const std::string& name) const {
  auto* self = const_cast<TTestForm*>(this);
  return [self, name](TObject*) {
    ++self->clicks_[name];
    auto action = self->actions.find(name);
    if (action != self->actions.end()) action->second();
  };
}

int TTestForm::Clicks(const std::string& handler) const {
  auto found = clicks_.find(handler);
  return found == clicks_.end() ? 0 : found->second;
}

namespace wt {

// Input comes in order: once a key of no use to anyone, sent last, has come, all the input
// sent before it has been taken from the queue. What it caused is then handled until the
// queue stays empty.
void Settle(HWND dialog) {
  Send(KeyInput(kMarkerKey, KEYEVENTF_KEYUP));
  DWORD start = GetTickCount();
  bool marker_seen = false;
  for (int quiet = 0; quiet < 3 && GetTickCount() - start < kPatienceMs;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (marker_seen) ++quiet;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    quiet = 0;
    if (msg.message == WM_KEYUP && msg.wParam == kMarkerKey) {
      marker_seen = true;
    } else if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

bool WaitFor(HWND dialog, const std::function<bool()>& condition) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > kPatienceMs) return false;
    Settle(dialog);
  }
  return true;
}

void KeyDown(WORD key) { Send(KeyInput(key, 0)); }
void KeyUp(WORD key) { Send(KeyInput(key, KEYEVENTF_KEYUP)); }

void Key(WORD key, bool shift) {
  if (shift) KeyDown(VK_SHIFT);
  KeyDown(key);
  KeyUp(key);
  if (shift) KeyUp(VK_SHIFT);
}

void Type(const std::string& text) {
  for (char c : text) {
    SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
    Key(LOBYTE(key), HIBYTE(key) & 1);
  }
}

// Two clicks at one place in a short time make a double click, and a double click into an
// edit does not focus it: a click waits until it can be a single one.
void Click(HWND window, int x, int y, Button button) {
  static DWORD last_click = GetTickCount() - GetDoubleClickTime();
  DWORD since = GetTickCount() - last_click;
  if (since <= GetDoubleClickTime()) Sleep(GetDoubleClickTime() + 1 - since);
  POINT at{x, y};
  ClientToScreen(window, &at);
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (at.x * 65535 + width / 2) / (width - 1),
                  (at.y * 65535 + height / 2) / (height - 1)));
  bool left = button == Button::Left;
  Send(MouseInput(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN));
  Send(MouseInput(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP));
  last_click = GetTickCount();
}

bool HasFocus(const TControl& control) {
  HWND focus = GetFocus();
  return focus && (focus == WindowOf(control) || IsChild(WindowOf(control), focus));
}

int CountColour(HWND window, int left, int top, int width, int height, COLORREF colour) {
  HDC dc = GetDC(window);
  int count = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) count += GetPixel(dc, x, y) == colour;
  }
  ReleaseDC(window, dc);
  return count;
}

RECT PlaceOf(const TControl& control) {
  HWND window = WindowOf(control);
  RECT place;
  GetWindowRect(window, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace wt
