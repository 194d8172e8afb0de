// The X display the layer shares with FLTK (platform-internal).
#pragma once

#include <X11/Xlib.h>

// FLTK's display, opened on first use. When no display can be opened this says so on
// standard error and ends the process with status 1.
Display* XDisplay();

// The root window of FLTK's screen, which spans every monitor.
Window XRoot();

// The atom of that name on FLTK's display, interned if it is not yet.
Atom Intern(const char* name);
