// One handler for every X error: windows gone are expected, the rest is said and survived.
#include "platform/x11/xerrors.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

// How many windows gone are remembered: errors about one come within moments of its end.
constexpr std::size_t kGoneWindows = 64;

int traps = 0;
std::array<Window, kGoneWindows> gone{};
std::size_t next_gone = 0;

bool Remembered(XID id) { return id != 0 && std::find(gone.begin(), gone.end(), id) != gone.end(); }

// An error can come before the event that says the window went: one of the toolkit's windows
// that is no window any more is gone.
bool ShownWindowGone(const XErrorEvent& error) {
  if (error.error_code != BadWindow && error.error_code != BadDrawable) return false;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (fl_xid(window) == error.resourceid) return true;
  }
  return false;
}

// Only the server's own error database is read: no request may be sent from here.
std::string RequestName(Display* display, const XErrorEvent& error) {
  std::string code = std::to_string(error.request_code);
  std::string fallback = "request " + code + "." + std::to_string(error.minor_code);
  char name[128];
  XGetErrorDatabaseText(display, "XRequest", code.c_str(), fallback.c_str(), name, sizeof name);
  return name;
}

int OnError(Display* display, XErrorEvent* error) {
  if (traps > 0 || Remembered(error->resourceid) || ShownWindowGone(*error)) return 0;
  char what[128];
  XGetErrorText(display, error->error_code, what, sizeof what);
  std::fprintf(stderr, "flitt_ss: X error: %s in %s, resource 0x%lx\n", what,
               RequestName(display, *error).c_str(), error->resourceid);
  return 0;
}

// Xlib ends the process if this returns; the program's own exit handlers would only meet a
// connection that is gone.
int OnConnectionLost(Display* display) {
  std::fprintf(stderr, "flitt_ss: lost the connection to the X display %s\n",
               DisplayString(display));
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

void InstallErrorHandlers() {
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

void IgnoreErrorsAbout(Window window) {
  if (window == 0 || Remembered(window)) return;
  gone[next_gone] = window;
  next_gone = (next_gone + 1) % kGoneWindows;
}

XErrorTrap::XErrorTrap() { ++traps; }

XErrorTrap::~XErrorTrap() {
  if (fl_display) XSync(fl_display, False);
  --traps;
}
