// Xlib and XFixes for the tests that ask the X server themselves, with Xlib's `Screen` type
// renamed so that it does not clash with the program's screen object.
#pragma once

#define Screen XlibScreen
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#undef Screen

#include <string>

namespace xt {

// A connection of the test's own, as another client of the server would have.
class OtherClient {
 public:
  OtherClient() : display_(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (display_) XCloseDisplay(display_);
  }
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  Display* display() const { return display_; }

  // What XGrabKeyboard answers this client on the root window (released again at once).
  int TryGrabKeyboard() const {
    int result = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync,
                               GrabModeAsync, CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
    return result;
  }

  int TryGrabPointer() const {
    int result = XGrabPointer(display_, DefaultRootWindow(display_), False, ButtonPressMask,
                              GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(display_, CurrentTime);
    XSync(display_, False);
    return result;
  }

  // The window manager's close button: WM_DELETE_WINDOW sent to the window.
  void RequestClose(const std::string& window) const {
    Window id = std::stoul(window);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, id, False, NoEventMask, &event);
    XSync(display_, False);
  }

  // Whether the cursor the server shows now has no visible pixel.
  bool CursorInvisible() const {
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (!image) return false;
    bool clear = true;
    for (int i = 0; i < image->width * image->height; ++i) {
      if ((image->pixels[i] >> 24) != 0) clear = false;
    }
    XFree(image);
    return clear;
  }

 private:
  Display* display_;
};

}  // namespace xt
