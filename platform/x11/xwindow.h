// Requests to the window system about our top-level windows (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/xerrors.h"

// Waits, handling no event, until the mapped window is viewable or a moment has passed, so
// that it can take the focus and grabs as soon as this returns.
void WaitUntilViewable(Window window);

// Gives the window the keyboard focus: directly (nothing else does without a window
// manager) and by asking the window manager, if there is one. Taking it fails quietly while
// the window is not yet viewable, which costs a wait for the server's answer; a window known
// to be viewable takes it with no wait.
void FocusWindow(Window window, bool viewable = false);

// Asks the window manager to keep the window above the others, and raises it.
void RequestStayOnTop(Window window);

// A dialog frame: the dialog window type, title and border, movable, a close button if asked
// for, and no resizing, minimise or maximise. The toolkit itself gives a window that does not
// resize equal minimum and maximum size hints, before it maps it.
void SetDialogHints(Window window, bool close_button);

// Puts the top-level window at x, y with the given size, telling the window manager that the
// program chose both.
void PlaceWindow(Window window, int x, int y, int width, int height);

// Waits, handling no event, until the server has the top-level window at x, y with the given
// size, or a moment has passed. A window manager applies a placement in its own time, and a
// pointer position read before then would be taken against the window's old place.
void WaitUntilPlaced(Window window, int x, int y, int width, int height);
