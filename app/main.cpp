// Start-up: quit at once when the cursor rests in the screen's edge strip or another copy runs,
// otherwise create the three forms, the first of them the main window, and run.
#include <cstdint>

#include "app/mode.h"
#include "forms/Cfg.h"
#include "forms/Scrn.h"
#include "forms/about.h"
#include "platform/application.h"
#include "platform/services.h"

// The host recognises a screen saver by this description, kept in a section of its own.
[[gnu::used, gnu::section(".scrnsave")]] static const char kModuleDescription[] =
    "SCRNSAVE : Dorevo Dovedi Virov";

namespace {

// Width of the right-hand and bottom strips where a resting cursor keeps the program idle.
constexpr int kEdgeStrip = 20;

bool CursorInEdgeStrip() {
  TPoint cursor;
  GetCursorPos(cursor);
  if (cursor.x >= static_cast<std::int16_t>(Screen.Width() - kEdgeStrip)) return true;
  return cursor.y >= static_cast<std::int16_t>(Screen.Height() - kEdgeStrip);
}

}  // namespace

int main(int argc, char** argv) {
  if (CursorInEdgeStrip() || AnotherInstanceRunning()) return 0;

  if (IsSaverMode(argc, argv)) {
    Application.Title = "Dorevo Dovedi Virov";
    Application.CreateForm(ScrnFrm);
    Application.CreateForm(cfgfrm);
    Application.CreateForm(AboutBox);
  } else {
    Application.CreateForm(cfgfrm);
    Application.CreateForm(ScrnFrm);
    Application.CreateForm(AboutBox);
  }
  Application.Run();
  return 0;
}
