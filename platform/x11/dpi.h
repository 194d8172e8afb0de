// The desktop's font DPI, which every form on the display is laid out at (platform-internal).
#pragma once

// Xft.dpi in the X resources that the desktop sets on the root window (RESOURCE_MANAGER, as
// the server had it when the display was opened), rounded to a whole DPI; the layouts' own
// 96 when it is unset or no DPI.
int DesktopDpi();
