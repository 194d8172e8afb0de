// The screen and pointer as the services need them, declared free of X headers, whose
// `Screen` type would clash with the program's screen object (platform-internal).
#pragma once

// The root window's size: the whole screen across every monitor.
int RootWidth();
int RootHeight();

// The pointer's position on the root window.
void RootPointer(int& x, int& y);

// Shows the invisible cursor over all our shown windows (and those shown later), or not.
void SetPointerHidden(bool hidden);
