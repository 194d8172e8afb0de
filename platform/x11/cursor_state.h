// The pointer's visibility over our windows (platform-internal).
#pragma once

#include <X11/Xlib.h>

// Gives a window of ours that has just been shown the pointer's current visibility.
void ApplyCursorState(Window window);
