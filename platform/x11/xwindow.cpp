// Focus, stacking, frame hints and placement of our windows, with and without a window manager.
#include "platform/x11/xwindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "platform/x11/display.h"

namespace {

// How long a mapped window may take to become viewable (a window manager reparenting it).
constexpr auto kViewableTimeout = std::chrono::seconds(2);
// Both waits below sleep this long between looks at the server, since each look is a round trip.
constexpr auto kViewablePoll = std::chrono::milliseconds(2);
constexpr auto kPlacedTimeout = std::chrono::milliseconds(500);

// EWMH: _NET_WM_STATE_ADD, and the source indication of a normal application.
constexpr long kNetWmStateAdd = 1;
constexpr long kSourceApplication = 1;

// Motif window-manager hints: which fields count, the functions, the decorations.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;
constexpr int kMwmHintsFields = 5;

// Window managers listen on the root with these substructure masks, so the message reaches one if
// it runs and changes nothing otherwise. The fifth data field stays zero from the initialiser.
void SendToRoot(Window window, const char* type, long l0, long l1, long l2, long l3) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern(type);
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  XSendEvent(XDisplay(), XRoot(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

}  // namespace

void WaitUntilViewable(Window window) {
  auto deadline = std::chrono::steady_clock::now() + kViewableTimeout;
  XWindowAttributes attributes{};
  // A window that is gone makes the call return zero, which ends the wait early instead of using
  // up the timeout.
  while (XGetWindowAttributes(XDisplay(), window, &attributes) &&
         attributes.map_state != IsViewable && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kViewablePoll);
  }
}

namespace {

bool IsPlaced(Window window, int x, int y, int width, int height) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XDisplay(), window, &attributes)) return true;  // gone: no wait
  int root_x = 0, root_y = 0;
  Window child = None;
  // The attributes' own x and y are relative to the parent, which is a frame once a window manager
  // reparents the window. With a frame at 100, 50 and a title 20 high, they would give y as 20,
  // while this gives 70.
  XTranslateCoordinates(XDisplay(), window, attributes.root, 0, 0, &root_x, &root_y, &child);
  return root_x == x && root_y == y && attributes.width == width && attributes.height == height;
}

}  // namespace

// The match is exact, so a window manager that adjusts the position or size makes this run to its
// full timeout.
void WaitUntilPlaced(Window window, int x, int y, int width, int height) {
  auto deadline = std::chrono::steady_clock::now() + kPlacedTimeout;
  while (!IsPlaced(window, x, y, width, height) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kViewablePoll);
  }
}

void FocusWindow(Window window, bool viewable) {
  if (viewable) {
    XSetInputFocus(XDisplay(), window, RevertToParent, CurrentTime);
  } else {
    // The trap syncs as it ends, so an error from the focus request arrives while it still counts.
    // The block closes before the message below, which needs no such wait.
    XErrorTrap trap;
    XSetInputFocus(XDisplay(), window, RevertToParent, CurrentTime);
  }
  SendToRoot(window, "_NET_ACTIVE_WINDOW", kSourceApplication, CurrentTime, 0, 0);
}

void RequestStayOnTop(Window window) {
  SendToRoot(window, "_NET_WM_STATE", kNetWmStateAdd,
             static_cast<long>(Intern("_NET_WM_STATE_ABOVE")), 0, kSourceApplication);
  // This also works with no window manager to act on the message.
  XRaiseWindow(XDisplay(), window);
}

void SetDialogHints(Window window, bool close_button) {
  // Xlib takes format 32 data as an array of longs, even where a long has 64 bits. With a close
  // button the functions are 4 + 32 = 36 and the decorations 2 + 8 + 16 = 26; without one they are
  // 4 and 10.
  long hints[kMwmHintsFields] = {
      kMwmHintsFunctions | kMwmHintsDecorations,
      kMwmFuncMove | (close_button ? kMwmFuncClose : 0),
      kMwmDecorBorder | kMwmDecorTitle | (close_button ? kMwmDecorMenu : 0), 0, 0};
  Atom motif = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(XDisplay(), window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), kMwmHintsFields);
  long type = static_cast<long>(Intern("_NET_WM_WINDOW_TYPE_DIALOG"));
  XChangeProperty(XDisplay(), window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
}

void PlaceWindow(Window window, int x, int y, int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  long supplied = 0;
  // Reading the present hints first keeps the others, such as the minimum and maximum size, when
  // the whole property is written back.
  XGetWMNormalHints(XDisplay(), window, hints, &supplied);
  hints->flags |= USPosition | USSize;
  hints->x = x;
  hints->y = y;
  hints->width = width;
  hints->height = height;
  XSetWMNormalHints(XDisplay(), window, hints);
  XFree(hints);
  // Width and height must be above zero, or the server answers BadValue.
  XMoveResizeWindow(XDisplay(), window, x, y, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
}
