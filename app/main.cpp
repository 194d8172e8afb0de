// Start-up: hand a Wayland session's saver to the Wayland saver; run hosted in a locker's or
// preview pane's window when one is given; otherwise quit at once when the cursor rests in the
// screen's edge strip or another copy runs, else create the three forms, the first of them
// the main window, and run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/handover.h"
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
// The status of a run refused for a host window that is no window.
constexpr int kRefusedStatus = 2;

bool CursorInEdgeStrip() {
  TPoint cursor;
  GetCursorPos(cursor);
  if (cursor.x >= static_cast<std::int16_t>(Screen.Width() - kEdgeStrip)) return true;
  return cursor.y >= static_cast<std::int16_t>(Screen.Height() - kEdgeStrip);
}

int Refuse(const std::string& why) {
  std::fprintf(stderr, "flitt_ss: %s\n", why.c_str());
  return kRefusedStatus;
}

// Why a host's window cannot be drawn in, in one line.
std::string NoHostWindow(NativeWindowId window, HostWindowCheck check) {
  char id[32];
  std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(window));
  if (check == HostWindowCheck::InputOnlyWindow) return std::string(id) + " is an input-only window";
  if (check == HostWindowCheck::ScreenRoot) return std::string(id) + " is the screen's root window";
  return std::string("there is no window ") + id + " to draw in";
}

}  // namespace

int main(int argc, char** argv) {
  StartMode start = ChooseMode(argc, argv, std::getenv(kSaverWindowVariable));
  HandOver(start, argv);  // the saver of a Wayland session runs natively there
  if (start.mode == Mode::Refused) return Refuse(start.error);
  if (start.mode != Mode::Dialog) NeedNoTextInput();  // the saver takes no text: a lighter start
  // A host decides when its saver runs, and runs one for each of its windows.
  if (start.mode == Mode::Hosted) {
    HostWindowCheck check = CheckHostWindow(start.window);
    if (check != HostWindowCheck::Usable) return Refuse(NoHostWindow(start.window, check));
  } else if (CursorInEdgeStrip() || AnotherInstanceRunning()) {
    return 0;
  }

  if (start.mode == Mode::Dialog) {
    Application.CreateForm(cfgfrm);
    Application.CreateForm(ScrnFrm);
    Application.CreateForm(AboutBox);
    if (start.window && CheckHostWindow(start.window) == HostWindowCheck::Usable) {
      cfgfrm->SetOwnerWindow(start.window);
    }
  } else {
    Application.Title = "Dorevo Dovedi Virov";
    Application.CreateForm(ScrnFrm);
    Application.CreateForm(cfgfrm);
    Application.CreateForm(AboutBox);
    if (start.mode == Mode::Hosted) ScrnFrm->SetParentWindow(start.window);
  }
  Application.Run();
  return 0;
}
