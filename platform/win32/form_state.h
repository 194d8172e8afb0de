// What a form holds of the Win32 back end besides its window (platform-internal).
#pragma once

#include <vector>

#include "platform/native.h"
#include "platform/win32/win.h"

struct NativeFormState {
  HWND host = nullptr;   // the host's window the form is put in
  HWND owner = nullptr;  // the window that owns the form's, for a form of its own
  // The keys whose press the window saw since it was shown: a release of another is dropped.
  std::vector<WPARAM> keys_down;
  // The control that had the focus when the form was last deactivated.
  HWND last_focus = nullptr;
};
