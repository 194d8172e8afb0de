// The compositor's outputs and their places in its layout (platform-internal).
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wayland/damage.h"

struct zxdg_output_v1;

// One output: where it lies in the layout and how large it is there, in logical pixels (from
// xdg-output, or worked out from its position and mode where the compositor has no
// xdg-output), and its scale, the device pixels per logical one.
struct Output {
  std::uint32_t global = 0;
  wl_output* output = nullptr;
  zxdg_output_v1* xdg = nullptr;
  Rect place;
  int scale = 1;
  bool ready = false;  // described at least once

  // What wl_output says, and whether the descriptions in progress are complete.
  int geometry_x = 0, geometry_y = 0, mode_width = 0, mode_height = 0;
  Rect logical;
  bool output_done = false, xdg_done = false;
};

// Told when an output is described (first or again) and before it goes.
class OutputWatcher {
 public:
  virtual void OutputDescribed(Output& output) = 0;
  virtual void OutputGone(Output& output) = 0;

 protected:
  ~OutputWatcher() = default;
};
void WatchOutputs(OutputWatcher* watcher);

// The registry's announcements: a new output, its end (false when `global` is no output),
// and the xdg-output manager's arrival, which gives every output its logical place.
void AddOutput(wl_registry* registry, std::uint32_t global, std::uint32_t version);
bool RemoveOutput(std::uint32_t global);
void DescribeOutputsInLayout();

const std::vector<std::unique_ptr<Output>>& Outputs();

// The smallest box holding every described output: the screen.
Rect LayoutBox();
