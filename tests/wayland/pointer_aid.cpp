// Test aid: one virtual pointer (zwlr_virtual_pointer_v1), kept connected, driven from stdin.
//
// pointer_aid WIDTH HEIGHT, where WIDTH x HEIGHT is the bounding box of the outputs' layout
// (its top-left corner at 0,0). Prints "ready" once the pointer exists, then reads one
// command a line, each sent as one pointer frame:
//   move X Y                 the pointer to X,Y of the layout
//   press|release|click B    button B: left, right, middle, side or extra
//   wheel N                  N steps of the vertical wheel, positive towards the user
//   sync                     prints "ok" once the compositor has handled everything before
// and ends at the end of its input, taking the pointer with it.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "wlr-virtual-pointer-client.h"

namespace {

// One wheel step, in the units a mouse wheel's notch gives (degrees of its rotation).
constexpr double kWheelStep = 15.0;

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat) {
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals.manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

std::uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool ButtonCode(const std::string& name, std::uint32_t& code) {
  static const struct {
    const char* name;
    std::uint32_t code;
  } kButtons[] = {{"left", BTN_LEFT}, {"right", BTN_RIGHT}, {"middle", BTN_MIDDLE},
                  {"side", BTN_SIDE}, {"extra", BTN_EXTRA}};
  for (const auto& button : kButtons) {
    if (name == button.name) {
      code = button.code;
      return true;
    }
  }
  return false;
}

struct Aid {
  wl_display* display;
  zwlr_virtual_pointer_v1* pointer;
  std::uint32_t width;
  std::uint32_t height;

  void Button(std::uint32_t code, bool pressed) {
    zwlr_virtual_pointer_v1_button(pointer, Now(), code,
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
  }

  // False for a line that is no command.
  bool Run(const std::string& line) {
    std::istringstream words(line);
    std::string command, argument;
    words >> command;
    if (command == "move") {
      long x = -1, y = -1;
      if (!(words >> x >> y) || x < 0 || y < 0) return false;
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), static_cast<std::uint32_t>(x),
                                              static_cast<std::uint32_t>(y), width, height);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "press" || command == "release" || command == "click") {
      std::uint32_t code = 0;
      if (!(words >> argument) || !ButtonCode(argument, code)) return false;
      if (command != "release") Button(code, true);
      if (command != "press") Button(code, false);
    } else if (command == "wheel") {
      int steps = 0;
      if (!(words >> steps)) return false;
      std::uint32_t time = Now();
      zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
      zwlr_virtual_pointer_v1_axis_discrete(pointer, time, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                            wl_fixed_from_double(steps * kWheelStep), steps);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "sync") {
      if (wl_display_roundtrip(display) < 0) return false;
      std::cout << "ok" << std::endl;
    } else {
      return false;
    }
    return wl_display_flush(display) >= 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pointer_aid WIDTH HEIGHT\n");
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "pointer_aid: no Wayland display\n");
    return 1;
  }
  Globals globals;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.manager) {
    std::fprintf(stderr, "pointer_aid: the compositor offers no virtual pointer\n");
    return 1;
  }
  Aid aid{display,
          zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat),
          static_cast<std::uint32_t>(std::atol(argv[1])),
          static_cast<std::uint32_t>(std::atol(argv[2]))};
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    if (!aid.Run(line)) {
      std::fprintf(stderr, "pointer_aid: cannot do '%s'\n", line.c_str());
      return 1;
    }
  }
  zwlr_virtual_pointer_v1_destroy(aid.pointer);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
