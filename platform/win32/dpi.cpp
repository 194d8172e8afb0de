// Per-monitor DPI on the systems that have it, the system's DPI on those that have not: the
// calls are looked up, so that the program still starts where they are missing.
#include "platform/win32/dpi.h"

#include "platform/backend.h"
#include "platform/win32/handles.h"

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);
using FrameForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <class Function>
Function User32(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kLayoutDpi;
}

}  // namespace

int DpiOf(HWND window) {
  static const auto for_window = User32<DpiForWindow>("GetDpiForWindow");
  UINT dpi = for_window ? for_window(window) : 0;
  return dpi ? static_cast<int>(dpi) : SystemDpi();
}

void AddFrame(HWND window, RECT& client, DWORD style, DWORD ex_style) {
  static const auto for_dpi = User32<FrameForDpi>("AdjustWindowRectExForDpi");
  if (!for_dpi || !for_dpi(&client, style, FALSE, ex_style, static_cast<UINT>(DpiOf(window)))) {
    AdjustWindowRectEx(&client, style, FALSE, ex_style);
  }
}

int backend::WindowDpi(NativeWindow& window) { return DpiOf(window.hwnd); }
