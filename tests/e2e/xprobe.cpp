// A test aid for what xdotool cannot tell or do: whether the pointer is drawn, asking a window
// to close the way a window manager's close button does, destroying another client's window,
// which of two windows lies above the other, a window's icon, windows of other programs that
// try to cover the screen or hold the input, and being a host that lends a window to draw in.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The colour of the windows this aid makes; the flock never draws it (one of its channels
// is always 0 or 255).
constexpr unsigned long kMarkerColour = 0x123456;
constexpr int kMarkerX = 100, kMarkerY = 100, kMarkerWidth = 300, kMarkerHeight = 200;
// How often a window that raises itself does it: far more often than a screen is drawn.
constexpr useconds_t kRaiseEvery = 500;
// A covering window goes with the test that made it, and after this long in any case.
constexpr unsigned kCoverLifetimeSeconds = 60;

// Exit status 0 when the cursor image the server shows now has no opaque pixel.
int CursorHidden(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return 2;
  bool opaque = false;
  for (int i = 0; i < image->width * image->height; ++i) {
    if ((image->pixels[i] >> 24) & 0xFF) opaque = true;
  }
  XFree(image);
  return opaque ? 1 : 0;
}

int RequestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

// Destroys the window, whoever made it, as a stray tool or a session manager may.
int Destroy(Display* display, Window window) {
  XDestroyWindow(display, window);
  XSync(display, False);
  return 0;
}

// The child of the root that holds the window (its frame under a window manager).
Window TopLevel(Display* display, Window window) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  while (XQueryTree(display, window, &root, &parent, &children, &count)) {
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
  return None;
}

// Exit status 0 when window a's top-level window is above window b's.
int IsAbove(Display* display, Window a, Window b) {
  Window top_a = TopLevel(display, a), top_b = TopLevel(display, b);
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!top_a || !top_b || !XQueryTree(display, DefaultRootWindow(display), &root, &parent,
                                      &children, &count)) {
    return 2;
  }
  int place_a = -1, place_b = -1;  // children come bottom first
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == top_a) place_a = static_cast<int>(i);
    if (children[i] == top_b) place_b = static_cast<int>(i);
  }
  XFree(children);
  return place_a > place_b && place_b >= 0 ? 0 : 1;
}

// Writes the window's _NET_WM_ICON as width, height and raw RGBA rows to standard output.
int Icon(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                         1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success || format != 32 || count < 2) {
    if (data) XFree(data);
    return 1;
  }
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  unsigned long width = values[0], height = values[1];
  std::printf("%lux%lu\n", width, height);
  for (unsigned long i = 0; i < width * height && 2 + i < count; ++i) {
    unsigned long argb = values[2 + i];
    std::putchar(static_cast<int>((argb >> 16) & 0xFF));
    std::putchar(static_cast<int>((argb >> 8) & 0xFF));
    std::putchar(static_cast<int>(argb & 0xFF));
    std::putchar(static_cast<int>((argb >> 24) & 0xFF));
  }
  XFree(data);
  return 0;
}

// Makes a window of the given kind in the marker colour, prints its id once it is mapped
// and keeps it until killed: "popup" (override-redirect, as notifications and menus are), "plain", "above"
// (asking a window manager to keep it above others) or "raiser" (raising itself without end).
int Cover(Display* display, const std::string& kind) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  alarm(kCoverLifetimeSeconds);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = kMarkerColour;
  attributes.override_redirect = kind == "popup";
  Window window = XCreateWindow(display, DefaultRootWindow(display), kMarkerX, kMarkerY,
                                kMarkerWidth, kMarkerHeight, 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XStoreName(display, window, ("cover-" + kind).c_str());
  if (kind == "above") {
    Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&above), 1);
  }
  XSelectInput(display, window, StructureNotifyMask);
  XMapRaised(display, window);
  XEvent event{};
  do {
    XNextEvent(display, &event);
  } while (event.type != MapNotify);  // a window manager maps it in its own time
  std::printf("%lu\n", window);
  std::fflush(stdout);
  for (;;) {
    if (kind == "raiser") {
      XRaiseWindow(display, window);
      XSync(display, False);
      usleep(kRaiseEvery);
    } else {
      pause();
    }
  }
}

// The host's grey, which the flock never draws.
constexpr unsigned long kHostGrey = 0x808080;

// Maps a grey override-redirect window that takes key and pointer events, as a locker's
// does (or an input-only one, which no program can draw in), prints its id and keeps it until
// the process is ended.
int Host(Display* display, int x, int y, unsigned width, unsigned height, bool input_only) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kHostGrey;
  attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | ExposureMask;
  unsigned long fields = CWOverrideRedirect | CWEventMask | (input_only ? 0 : CWBackPixel);
  Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0,
                                input_only ? 0 : CopyFromParent,
                                input_only ? InputOnly : InputOutput, CopyFromParent, fields,
                                &attributes);
  XMapRaised(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

// Maps a small override-redirect window and holds the keyboard and pointer grabs on it, as an
// open menu does, printing its id once both are held; keeps them until the process is ended.
int Grab(Display* display) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  alarm(kCoverLifetimeSeconds);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kMarkerColour;
  Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0,
                                CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, window);
  XSync(display, False);
  constexpr unsigned kEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  bool keyboard = false, pointer = false;
  while (!keyboard || !pointer) {  // refused while the window is not yet viewable
    if (!keyboard) {
      keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync,
                               CurrentTime) == GrabSuccess;
    }
    if (!pointer) {
      pointer = XGrabPointer(display, window, False, kEvents, GrabModeAsync, GrabModeAsync, None,
                             None, CurrentTime) == GrabSuccess;
    }
    usleep(10000);
  }
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}

Window WindowArg(const char* text) { return std::strtoul(text, nullptr, 0); }

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xprobe: cannot open display\n");
    return 2;
  }
  std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (argc == 2 && command == "cursor-hidden") {
    status = CursorHidden(display);
  } else if (argc == 3 && command == "close") {
    status = RequestClose(display, WindowArg(argv[2]));
  } else if (argc == 3 && command == "destroy") {
    status = Destroy(display, WindowArg(argv[2]));
  } else if (argc == 2 && command == "grab") {
    status = Grab(display);
  } else if (argc == 4 && command == "above") {
    status = IsAbove(display, WindowArg(argv[2]), WindowArg(argv[3]));
  } else if (argc == 3 && command == "icon") {
    status = Icon(display, WindowArg(argv[2]));
  } else if (argc == 3 && command == "cover") {
    status = Cover(display, argv[2]);
  } else if (argc == 6 && (command == "host" || command == "input-only")) {
    auto size = [&](int i) { return static_cast<unsigned>(std::atoi(argv[i])); };
    status = Host(display, std::atoi(argv[2]), std::atoi(argv[3]), size(4), size(5),
                  command == "input-only");
  } else {
    std::fprintf(stderr,
                 "usage: xprobe cursor-hidden | close WINDOW | destroy WINDOW | "
                 "above WINDOW WINDOW | icon WINDOW | cover popup|plain|above|raiser | grab | "
                 "host|input-only X Y W H\n");
  }
  XCloseDisplay(display);
  return status;
}
