// The Win32 headers, with the macros that would rename our own names taken away
// (platform-internal: include this, never <windows.h> itself).
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <windowsx.h>

// platform/messages.h declares these message numbers and flags as constants of the same
// values; as macros they would turn its declarations into numbers.
#undef WM_NULL
#undef WM_ACTIVATE
#undef WM_PAINT
#undef WM_CLOSE
#undef WM_ACTIVATEAPP
#undef WM_NCACTIVATE
#undef WM_KEYDOWN
#undef WM_KEYUP
#undef WM_SYSKEYDOWN
#undef WM_SYSKEYUP
#undef WM_TIMER
#undef WM_MOUSEMOVE
#undef WM_LBUTTONDOWN
#undef WM_LBUTTONUP
#undef WM_RBUTTONDOWN
#undef WM_RBUTTONUP
#undef WM_MBUTTONDOWN
#undef WM_MBUTTONUP
#undef WM_MOUSEWHEEL
#undef WM_XBUTTONDOWN
#undef WM_XBUTTONUP
#undef WM_MOUSEHWHEEL
#undef WM_MOUSELEAVE
#undef MK_LBUTTON
#undef MK_RBUTTON
#undef MK_SHIFT
#undef MK_CONTROL
#undef MK_MBUTTON
#undef WHEEL_DELTA
// Our resource lookup and the application's posted messages share these names; the Win32
// calls are spelt out (FindResourceW, PostMessageW).
#undef FindResource
#undef PostMessage

#include "platform/messages.h"
