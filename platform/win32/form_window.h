// The forms' window class: from a window to its form, the window made for a form, and what
// the loop asks of a form's window (platform-internal).
#pragma once

#include "platform/win32/win.h"

class TForm;

// A hidden top-level window for the form, of the forms' class.
HWND MakeFormWindow(TForm& form);
// Unties the window from its form, which is going: later messages get the default handling.
void ForgetFormWindow(HWND window);
// The form whose window is `window` or holds it (a control's window); null for another's.
TForm* FormOf(HWND window);
// Whether the window is a form's own (not a control's).
bool IsFormWindow(HWND window);

// Whether the loop hands the form's queued message to the program: false for a key release
// whose press the window did not see since it was shown, and for the input a hosted form
// never takes (it stays with the host).
bool FormSees(TForm& form, const MSG& msg);
// Whether Tab, Enter and Escape move and press the form's controls the dialog way.
bool TakesDialogKeys(const TForm& form);

// The timer of a hosted form's window that looks after its host: the platform's own ticks,
// which the program's hook never sees.
constexpr UINT_PTR kHostWatchTimer = 1;
constexpr UINT kHostWatchMilliseconds = 250;
void CALLBACK WatchHost(HWND window, UINT message, UINT_PTR timer, DWORD time);
// Likewise the timer of a shown form's window that looks for the end of the owner it holds:
// another program's window, whose end does not take ours with it.
constexpr UINT_PTR kOwnerWatchTimer = 2;
constexpr UINT kOwnerWatchMilliseconds = 250;
void CALLBACK WatchOwner(HWND window, UINT message, UINT_PTR timer, DWORD time);
