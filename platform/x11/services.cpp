// The screen's pointer, the input method left out, and the running copy on X11.
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/posix/instance_lock.h"
#include "platform/x11/xscreen.h"

namespace backend {

void PointerPosition(int& x, int& y) { RootPointer(x, y); }

void NeedNoTextInput() { OpenDisplayForNoTextInput(); }

// The display is the one the program opens, the one DISPLAY names.
bool AnotherInstanceRunning() {
  const char* display = std::getenv("DISPLAY");
  return InstanceHeld(display ? display : "");
}

}  // namespace backend
