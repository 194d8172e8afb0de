// The program's one X error handler, and the traps that quiet it for a while (platform-internal).
#pragma once

#include <X11/Xlib.h>

// Installed as the display opens. An error about a window we no longer have (destroyed by
// another client or with its host, with our requests on it still on the way) is ignored; any
// other error is reported in one line on standard error and the program goes on. Only the loss
// of the connection ends the program: one line, status 1.
void InstallErrorHandlers();

// From now on errors about `window` are ignored: a window of ours that is gone, or a host's
// window (and ours inside it) that may go at any moment.
void IgnoreErrorsAbout(Window window);

// Lets X requests fail quietly while it lives (a window just unmapped, not yet viewable);
// waits for their replies before it ends.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
};
