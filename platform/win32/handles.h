// How Win32 windows, pens and bitmaps stand behind the public handles (platform-internal).
#pragma once

#include <vector>

#include "platform/control.h"
#include "platform/native.h"
#include "platform/win32/win.h"

class TForm;

// A form's window, made hidden with the form and kept until the form goes, and what the back
// end keeps for it. `showings` counts its showings, so that lines drawn before a hide are not
// drawn after the next show.
struct NativeWindow {
  explicit NativeWindow(TForm& form) : form(form) {}

  TForm& form;
  HWND hwnd = nullptr;
  bool shown = false;
  bool gone = false;     // destroyed with the host's window, which took it
  unsigned showings = 0;
  HWND host = nullptr;   // the host's window the form is put in
  HWND owner = nullptr;  // the owner held from its input while the window is shown
  // The keys whose press the window saw since it was shown: a release of another is dropped.
  std::vector<WPARAM> keys_down;
  // The control that had the focus when the form was last deactivated.
  HWND last_focus = nullptr;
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

// Places a control's window within its parent's client area; a form's window (whose TControl
// size is its client size) gets the outer size that gives it that client area.
void PlaceWindow(HWND window, int left, int top, int width, int height);

// A TColor as the system paints it: system colours looked up.
COLORREF ColorRef(TColor color);
inline bool IsSystemColour(TColor color) { return (color & 0x80000000u) != 0; }
// The system colour's COLOR_ index.
inline int SystemColourIndex(TColor color) { return static_cast<int>(color & 0xFF); }
