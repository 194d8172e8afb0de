// The window system's services the program uses: the screen, the cursor, the running copy,
// a host's window and the message box.
#pragma once

#include <cstdint>
#include <string>

#include "platform/native.h"

struct TPoint {
  std::int16_t x;
  std::int16_t y;
};

// The pointer's position on the whole screen.
void GetCursorPos(TPoint& point);

// A display counter, starting at 0: +1 for true, -1 for false; returns the new count. While
// the count is negative the pointer is invisible over every window of this program.
int ShowCursor(bool show);

// The whole screen, across every monitor.
class TScreen {
 public:
  int Width() const;
  int Height() const;
};

extern TScreen Screen;

// Says, before the display is first used, that no window of this run takes typed text (the
// saver's run): the input method that the toolkit opens with the display then reads no
// compose table and asks no input-method server, and keys reach the windows unfiltered.
void NeedNoTextInput();

// True when another copy of the program runs for this user. The first call takes the
// per-user lock the process then holds for its whole life; later calls repeat that answer.
bool AnotherInstanceRunning();

// Whether `window` names an existing window of the display that a window of ours can be put
// inside (a screen locker's, a preview pane's), or why not (native.h).
HostWindowCheck CheckHostWindow(NativeWindowId window);

// The message box: shows the box above every other window of ours, with the keyboard focus,
// and returns when it is dismissed (OK, Enter, Space, Escape or the window manager's close
// button). Meanwhile only the box's own messages are handled.
void ShowMessageBox(const std::string& caption, const std::string& text);
