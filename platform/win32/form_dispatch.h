// What the loop and the forms' window procedure do to a form from outside it
// (platform-internal).
#pragma once

#include "platform/win32/win.h"

class TForm;

class FormDispatch {
 public:
  // Whether the loop hands the form's queued message to the program: false for a key
  // release whose press the window did not see since it was shown, and for the input a
  // hosted form never takes (it stays with the host).
  static bool Sees(TForm& form, const MSG& msg);
  // Whether Tab, Enter and Escape move and press the form's controls the dialog way.
  static bool TakesDialogKeys(const TForm& form);
  // The window procedure's own part; false leaves the message to the default handling.
  static bool Handle(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result);
  // The procedure of a hosted form's timer that looks after its host: the platform's own
  // ticks, which the program's hook never sees.
  static void CALLBACK HostWatch(HWND window, UINT message, UINT_PTR timer, DWORD time);

 private:
  static void Activated(TForm& form, HWND window, bool active);
  static void HostGone(TForm& form);
};
