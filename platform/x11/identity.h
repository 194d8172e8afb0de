// The program's name and icon on its top-level windows, for task bars and window managers
// (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include <string>

// Sets the window's class (WM_CLASS "flitt_ss", "flitt_ss"), on every window of ours.
void SetWindowClass(Window window);

// Sets the window's icon (_NET_WM_ICON, the embedded icon.png, decoded on the first call).
// Only a window that a window manager manages shows an icon anywhere, so only those get it.
void SetWindowIcon(Window window);

// Sets the window's title (WM_NAME and _NET_WM_NAME), for a window the toolkit leaves
// unnamed because no window manager sees it.
void NameWindow(Window window, const std::string& title);
