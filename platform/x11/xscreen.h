// The screen and pointer as the services need them, declared free of X headers, whose
// `Screen` type would clash with the program's screen object (platform-internal).
#pragma once

// Before the display opens: no window of this run takes typed text (backend::NeedNoTextInput).
void OpenDisplayForNoTextInput();

// The root window's size as the server has it: the whole screen across every monitor. Asked
// once until the size is forgotten, which the loop does each time it handles events and the
// root's listeners each time the root changes size, so a run of calls in between asks once.
void RootSize(int& width, int& height);
void ForgetRootSize();

// The pointer's position on the root window.
void RootPointer(int& x, int& y);

// Where a window of the given size goes to be centred on the monitor holding the pointer,
// which is the whole screen on a single monitor.
void CentreOnPointerMonitor(int width, int height, int& x, int& y);
