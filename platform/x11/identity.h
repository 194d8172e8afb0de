// The program's name and icon on its top-level windows, for task bars and window managers
// (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include <string>

// Sets the window's class (WM_CLASS "flitt_ss", "flitt_ss") and icon (_NET_WM_ICON, the
// embedded icon.png). Done just after the window is mapped, in the same batch of requests,
// so a window manager reading them on the map finds them already set.
void IdentifyWindow(Window window);

// Sets the window's title (WM_NAME and _NET_WM_NAME), for a window the toolkit leaves
// unnamed because no window manager sees it.
void NameWindow(Window window, const std::string& title);
