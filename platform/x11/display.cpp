// Opens the display once, with a clear message when there is none; root size and pointer.
#include "platform/x11/display.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/x11/xerrors.h"
#include "platform/x11/xscreen.h"

namespace {

bool text_input = true;

// The root's size as last asked, until it is forgotten (see RootSize).
bool root_size_known = false;
int root_width = 0;
int root_height = 0;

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

// The toolkit warns when it opens no input method, which a run without text input means.
void QuietWarning(const char*, ...) {}

}  // namespace

// FLTK 1.3 opens an input method with the display whatever it is told, and with it a font
// set for the method's own windows: the locale's tables read and the server's fonts loaded,
// over five round trips. Its calls to XOpenIM come to this definition first (the program's
// own symbols come before the libraries'), which opens none for a run that takes no text;
// keys then reach the windows looked up without one, as FLTK does when no method opens.
extern "C" XIM XOpenIM(Display* display, XrmDatabase database, char* name, char* class_name) {
  using OpenIM = XIM (*)(Display*, XrmDatabase, char*, char*);
  if (!text_input) return nullptr;
  static auto xlib = reinterpret_cast<OpenIM>(dlsym(RTLD_NEXT, "XOpenIM"));
  return xlib(display, database, name, class_name);
}

void OpenDisplayForNoTextInput() { text_input = false; }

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
  auto warning = Fl::warning;
  if (!text_input) Fl::warning = QuietWarning;
  fl_open_display(display);
  Fl::warning = warning;
  InstallErrorHandlers();
  return fl_display;
}

Window XRoot() { return RootWindow(XDisplay(), fl_screen); }

Atom Intern(const char* name) { return XInternAtom(XDisplay(), name, False); }

// Asked of the server: the size Xlib keeps from the connection's start goes stale when a
// monitor is added.
void RootSize(int& width, int& height) {
  if (!root_size_known) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(XDisplay(), XRoot(), &root, &x, &y, &w, &h, &border, &depth);
    root_width = static_cast<int>(w);
    root_height = static_cast<int>(h);
    root_size_known = true;
  }
  width = root_width;
  height = root_height;
}

void ForgetRootSize() { root_size_known = false; }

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
