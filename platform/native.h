// The back end's own objects, only named here, and the window id: the headers above the back
// end name no toolkit or window-system type (platform/backend.h is what a back end provides).
#pragma once

#include <cstdint>

// A window of the window system's, as the program is given one (a host's window, the window
// that asked for the dialog): an X window id, a Win32 HWND's value.
using NativeWindowId = std::uintptr_t;

// Whether a window can hold a window of ours, as a host's does, or why not: there is no such
// window, it is an input-only one, or it is the screen's own root window, which is no host's.
enum class HostWindowCheck { Usable, NoWindow, InputOnlyWindow, ScreenRoot };

// A form's window and what the back end keeps for it; the back end defines it.
struct NativeWindow;
// A control's widget: a handle that the back end converts to and from its own widget.
struct NativeWidget;
// One of a canvas's pens: a handle to the back end's drawing state for one colour.
struct NativePen;
// A decoded picture; the back end defines it.
struct NativePicture;
