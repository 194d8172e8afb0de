// The pointer's place, the running copy, the message box and pictures on Wayland.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/backend.h"
#include "platform/layout/resource.h"
#include "platform/posix/instance_lock.h"
#include "platform/wayland/cover.h"
#include "platform/wayland/seat.h"
#include "platform/wayland/wait.h"

namespace {

// How long the start waits for the compositor to say where the pointer is.
constexpr std::chrono::milliseconds kPointerWait{250};

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The compositor says where the pointer is as it comes over a surface of ours: the cover's
// sheets, shown transparent, are made for that. No pointer, or one on no output, says nothing.
void WaitForPointerPlace() {
  static bool waited = false;
  if (waited) return;
  waited = true;
  Cover::Get();
  auto deadline = std::chrono::steady_clock::now() + kPointerWait;
  while (!Pointer().Known() && AnyPointer() && std::chrono::steady_clock::now() < deadline) {
    WaitUntil(deadline);
  }
}

}  // namespace

namespace backend {

// From the screen's top-left corner; before any position came, the screen's middle, from which
// the first position seen then counts.
void PointerPosition(int& x, int& y) {
  WaitForPointerPlace();
  int left = 0, top = 0, width = 0, height = 0;
  ScreenRect(left, top, width, height);
  Pointer().Tell(left + width / 2, top + height / 2, x, y);
  x -= left;
  y -= top;
}

void SetPointerHidden(bool hidden) { HidePointer(hidden); }

// No window of the Wayland back end takes typed text at all.
void NeedNoTextInput() {}

// One copy per user and Wayland display.
bool AnotherInstanceRunning() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return InstanceHeld(display ? display : "");
}

// A saver run shows a message only for an error; it has no window to show it in but the
// screen it covers, so the message goes to standard error.
void RunMessageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

// Pictures are never drawn here: they are checked as on X11, and never decoded.
void CheckPicture(const std::string& name) {
  if (FindResource(name).substr(0, kPngSignature.size()) != kPngSignature) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
}

NativePicture* DecodePicture(const std::string&) { return nullptr; }
bool PicturePixels(const std::string&, TPixels&) { return false; }
NativePicture* NewPicture(const TPixels&) { return nullptr; }
void DestroyPicture(NativePicture*) {}

}  // namespace backend
