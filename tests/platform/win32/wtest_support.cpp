// Settling the loop, input through SendInput, and what the tests read of the windows.
#include "tests/platform/win32/wtest_support.h"

#include "platform/application.h"
#include "platform/win32/handles.h"

// The program's import of SystemParametersInfoW: its slot in the import table, which every
// call of it reads.
extern "C" BOOL(WINAPI* __imp_SystemParametersInfoW)(UINT, UINT, PVOID, UINT);

namespace {

constexpr WORD kMarkerKey = VK_F24;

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

// The pointer moved to a point of the window's client area.
void MoveTo(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (at.x * 65535 + width / 2) / (width - 1),
                  (at.y * 65535 + height / 2) / (height - 1)));
}

using SystemParameters = decltype(__imp_SystemParametersInfoW);

SystemParameters real_system_parameters = nullptr;

BOOL WINAPI HighContrastOn(UINT action, UINT value, PVOID data, UINT update) {
  if (action != SPI_GETHIGHCONTRAST || !data) {
    return real_system_parameters(action, value, data, update);
  }
  auto* scheme = static_cast<HIGHCONTRASTW*>(data);
  scheme->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
  scheme->lpszDefaultScheme = nullptr;
  return TRUE;
}

void ImportSystemParameters(SystemParameters call) {
  DWORD old = 0;
  VirtualProtect(&__imp_SystemParametersInfoW, sizeof call, PAGE_READWRITE, &old);
  __imp_SystemParametersInfoW = call;
  VirtualProtect(&__imp_SystemParametersInfoW, sizeof call, old, &old);
}

}  // namespace

namespace wt {

// Input comes in order: once a key of no use to anyone, sent last, has come, all the input
// sent before it has been handled. What it caused is then handled until the queue stays empty.
void Settle() {
  bool marker_seen = false;
  TMessageEvent hook = Application.OnMessage;
  Application.OnMessage = [&marker_seen](TMsg& msg, bool& handled) {
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == kMarkerKey) {
      marker_seen = marker_seen || msg.message == WM_KEYUP;
      handled = true;
    }
  };
  Send(KeyInput(kMarkerKey, 0));
  Send(KeyInput(kMarkerKey, KEYEVENTF_KEYUP));
  DWORD start = GetTickCount();
  for (int quiet = 0; quiet < 3 && GetTickCount() - start < kPatienceMs;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    bool waiting = HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
    Application.ProcessMessages();
    quiet = marker_seen && !waiting ? quiet + 1 : 0;
  }
  Application.OnMessage = hook;
}

bool WaitFor(const std::function<bool()>& condition) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > kPatienceMs) return false;
    Settle();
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
  MoveTo(window, x, y);
  bool left = button == Button::Left;
  Send(MouseInput(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN));
  Send(MouseInput(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP));
  last_click = GetTickCount();
}

void Wheel(HWND window, int x, int y, int delta) {
  MoveTo(window, x, y);
  INPUT input = MouseInput(MOUSEEVENTF_WHEEL);
  input.mi.mouseData = static_cast<DWORD>(delta);
  Send(input);
}

SystemColours::SystemColours(const std::vector<std::pair<int, COLORREF>>& colours) {
  std::vector<COLORREF> values;
  for (const auto& [index, colour] : colours) {
    indices_.push_back(index);
    old_.push_back(GetSysColor(index));
    values.push_back(colour);
  }
  SetSysColors(static_cast<int>(indices_.size()), indices_.data(), values.data());
}

SystemColours::~SystemColours() {
  SetSysColors(static_cast<int>(indices_.size()), indices_.data(), old_.data());
}

HighContrastScheme::HighContrastScheme() {
  real_system_parameters = __imp_SystemParametersInfoW;
  ImportSystemParameters(HighContrastOn);
}

HighContrastScheme::~HighContrastScheme() { ImportSystemParameters(real_system_parameters); }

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
