// A test aid for what xdotool cannot tell or do: whether the pointer is drawn, asking a window
// to close the way a window manager's close button does, and a window's icon.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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
  } else if (argc == 3 && command == "icon") {
    status = Icon(display, WindowArg(argv[2]));
  } else {
    std::fprintf(stderr,
                 "usage: xprobe cursor-hidden | close WINDOW | icon WINDOW\n");
  }
  XCloseDisplay(display);
  return status;
}
