// How the command line (and a host's window variable) chooses what the program does.
#pragma once

#include <string>

#include "platform/native.h"

// What start-up does: open the dialog, run the saver full screen, run it inside a window
// that a host owns, or refuse with a message.
enum class Mode { Dialog, Saver, Hosted, Refused };

struct StartMode {
  Mode mode = Mode::Dialog;
  NativeWindowId window = 0;  // Hosted: the host's window; Dialog: its owner's, or 0
  std::string error;         // Refused: the one-line reason, without the program's name
};

// The environment variable in which a screen locker names the window the saver draws in.
inline constexpr const char* kSaverWindowVariable = "XSCREENSAVER_WINDOW";

// Arguments are the runs of characters above code 0x20, separated by characters 0x01 to
// 0x20, as the host splits them; only the first two count, compared ASCII upper-cased.
// "/S" with `saver_window` set (a locker's XSCREENSAVER_WINDOW, null when unset) runs hosted
// in that window; "/P <id>" or "/P:<id>" runs hosted in window <id>; "/S" alone runs the
// saver; anything else opens the dialog, owned by window <id> after "/C:<id>". A host window
// that is not a window id is refused.
StartMode ChooseMode(int argc, const char* const* argv, const char* saver_window);

// A window id as hosts write it: decimal, or hexadecimal after "0x" or "0X"; never 0, and
// within the 32 bits an X id has. False for anything else.
bool ParseWindowId(const std::string& text, NativeWindowId& id);

// The environment variable naming the Wayland display of the session, and where a relative
// name lives.
inline constexpr const char* kWaylandDisplayVariable = "WAYLAND_DISPLAY";
inline constexpr const char* kRuntimeDirVariable = "XDG_RUNTIME_DIR";

// Whether the start belongs to the Wayland saver: the saver on its own, not in a host's window,
// while `wayland_display` (WAYLAND_DISPLAY, null when unset) names a display. Whether a
// compositor answers there is for the caller to find out.
bool WantsWaylandSaver(const StartMode& start, const char* wayland_display);

// The socket of the Wayland display of that name: the name itself when it is an absolute path,
// else the name under `runtime_dir` (XDG_RUNTIME_DIR); empty when there is none to look at.
std::string WaylandSocketPath(const char* wayland_display, const char* runtime_dir);
