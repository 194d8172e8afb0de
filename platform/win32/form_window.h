// The forms' window class: from a window to its form, and the window made for a form
// (platform-internal).
#pragma once

#include "platform/win32/win.h"

class TForm;

// A hidden top-level window for the form, of the forms' class.
HWND NewFormWindow(TForm& form);
// Unties the window from its form, which is going: later messages get the default handling.
void ForgetFormWindow(HWND window);
// The form whose window is `window` or holds it (a control's window); null for another's.
TForm* FormOf(HWND window);
// Whether the window is a form's own (not a control's).
bool IsFormWindow(HWND window);

// The timer of a hosted form's window that looks after its host.
constexpr UINT_PTR kHostWatchTimer = 1;
constexpr UINT kHostWatchMilliseconds = 250;
