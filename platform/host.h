// The window a host lends the program to draw in: a screen locker's, a preview pane's.
#pragma once

// Whether `window` names an existing window of the display that a window of ours can be put
// inside (not an input-only one).
bool IsHostWindow(unsigned long window);
