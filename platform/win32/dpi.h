// A window's DPI and its frame at that DPI, with the older systems' answers where the calls
// for them are missing (platform-internal).
#pragma once

#include "platform/win32/win.h"

// The window's dots per inch: its monitor's (GetDpiForWindow, Windows 10), else the system's.
int DpiOf(HWND window);
// Grows `client` to the window's outer rectangle for the style, at the window's DPI.
void AddFrame(HWND window, RECT& client, DWORD style, DWORD ex_style);
