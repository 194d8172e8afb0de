// Opens the display once, with a clear message when there is none; root size and pointer.
#include "platform/x11/display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

#include "platform/x11/xerrors.h"
#include "platform/x11/xscreen.h"

namespace {

bool text_input = true;

// The atoms the toolkit interns one by one as it opens the display and shows a window, and
// those our windows add. Interned together first, in one round trip, they are in Xlib's atom
// cache when those calls come, which saves some forty round trips at start-up. A name the
// toolkit no longer asks for costs nothing; one missing here costs its own round trip.
const char* const kStartAtoms[] = {
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter",
    "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy",
    "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8",
    "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR",
    "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK",
    "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA",
    "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME", "_NET_WM_STATE_ABOVE"};

void InternStartAtoms(Display* display) {
  constexpr int kCount = sizeof kStartAtoms / sizeof kStartAtoms[0];
  Atom atoms[kCount];
  // Xlib only reads the names.
  XInternAtoms(display, const_cast<char**>(kStartAtoms), kCount, False, atoms);
}

}  // namespace

// FLTK 1.3 opens an input method with the display whatever it is told; what it finds in the
// environment decides how much that costs (reading the locale's compose table takes a
// millisecond or more).
void OpenDisplayForNoTextInput() {
  text_input = false;
  setenv("XMODIFIERS", "@im=none", 1);
  setenv("XCOMPOSEFILE", "/dev/null", 1);
}

Display* XDisplay() {
  if (fl_display) return fl_display;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = XDisplayName(nullptr);
    std::fprintf(stderr, "flitt_ss: cannot open display %s\n",
                 name && *name ? name : "(DISPLAY is not set)");
    std::exit(1);
  }
  InternStartAtoms(display);
  fl_open_display(display);
  InstallErrorHandlers();
  if (!text_input) Fl::disable_im();
  return fl_display;
}

Window XRoot() { return RootWindow(XDisplay(), fl_screen); }

Atom Intern(const char* name) { return XInternAtom(XDisplay(), name, False); }

// Asked of the server: the size Xlib keeps from the connection's start goes stale when a
// monitor is added.
void RootSize(int& width, int& height) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned root_width = 0, root_height = 0, border = 0, depth = 0;
  XGetGeometry(XDisplay(), XRoot(), &root, &x, &y, &root_width, &root_height, &border, &depth);
  width = static_cast<int>(root_width);
  height = static_cast<int>(root_height);
}

void RootPointer(int& x, int& y) {
  Window root = 0, child = 0;
  int window_x = 0, window_y = 0;
  unsigned mask = 0;
  XQueryPointer(XDisplay(), XRoot(), &root, &child, &x, &y, &window_x, &window_y, &mask);
}

void CentreOnPointerMonitor(int width, int height, int& x, int& y) {
  int pointer_x = 0, pointer_y = 0;
  RootPointer(pointer_x, pointer_y);
  int monitor_x = 0, monitor_y = 0, monitor_w = 0, monitor_h = 0;
  Fl::screen_xywh(monitor_x, monitor_y, monitor_w, monitor_h, pointer_x, pointer_y);
  x = monitor_x + (monitor_w - width) / 2;
  y = monitor_y + (monitor_h - height) / 2;
}
