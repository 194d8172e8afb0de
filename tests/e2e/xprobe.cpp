// A test aid for what xdotool cannot tell or do: whether the pointer is drawn, and asking a
// window to close the way a window manager's close button does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xprobe: cannot open display\n");
    return 2;
  }
  int status = 2;
  if (argc == 2 && std::strcmp(argv[1], "cursor-hidden") == 0) {
    status = CursorHidden(display);
  } else if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    status = RequestClose(display, std::strtoul(argv[2], nullptr, 0));
  } else {
    std::fprintf(stderr, "usage: xprobe cursor-hidden | xprobe close WINDOW\n");
  }
  XCloseDisplay(display);
  return status;
}
