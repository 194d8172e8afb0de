// How Win32 windows, pens and bitmaps stand behind the public handles (platform-internal).
#pragma once

#include "platform/control.h"
#include "platform/native.h"
#include "platform/win32/win.h"

// A form's window, made hidden with the form and kept until the form goes. `showings` counts
// its showings, so that lines drawn before a hide are not drawn after the next show.
struct NativeWindow {
  HWND hwnd = nullptr;
  bool shown = false;
  unsigned showings = 0;
};

// A decoded picture: a 32-bit DIB section, its colours premultiplied by its alpha.
struct NativePicture {
  HBITMAP bitmap = nullptr;
  int width = 0;
  int height = 0;
  ~NativePicture() {
    if (bitmap) DeleteObject(bitmap);
  }
};

// A handle is the window's or pen's own value: converting it costs nothing.
inline NativeWidget* AsNative(HWND window) { return reinterpret_cast<NativeWidget*>(window); }
inline HWND AsWindow(NativeWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline NativePen* AsNative(HPEN pen) { return reinterpret_cast<NativePen*>(pen); }
inline HPEN AsPen(NativePen* pen) { return reinterpret_cast<HPEN>(pen); }

inline HWND WindowOf(const TControl& control) { return AsWindow(control.Native()); }
// The window that holds a window control's children: the form's own, a panel's own.
inline HWND GroupOf(const TWinControl& control) { return AsWindow(control.NativeGroup()); }

// Places a control's window within its parent's client area; a form's window (whose TControl
// size is its client size) gets the outer size that gives it that client area.
void PlaceWindow(HWND window, int left, int top, int width, int height);

// A TColor as the system paints it: system colours looked up.
COLORREF ColorRef(TColor color);
