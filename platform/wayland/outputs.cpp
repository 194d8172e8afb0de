// Outputs as wl_output and xdg-output describe them.
#include "platform/wayland/outputs.h"

#include <algorithm>

#include "platform/wayland/connection.h"
#include "xdg-output-client.h"

namespace {

// Scale (2) and the end of each description (done, 2).
constexpr std::uint32_t kOutputVersion = 2;

// Null while nobody watches; outputs are then still recorded, and can be read later through
// Outputs.
OutputWatcher* watcher = nullptr;

// Held by pointer because the listeners keep each Output's address, which must not change when the
// vector grows or an entry is erased.
std::vector<std::unique_ptr<Output>>& List() {
  static std::vector<std::unique_ptr<Output>> outputs;
  return outputs;
}

// A description is complete once wl_output and, where there is one, the xdg output are done.
void MaybeDescribed(Output& output) {
  // The done flags are never reset, so after the first full description every later done comes
  // through here again and reports the output anew.
  if (!output.output_done || (output.xdg && !output.xdg_done)) return;
  if (output.xdg) {
    output.place = output.logical;
  } else {
    // Without an xdg output the logical size is worked out from the mode: 3840 x 2160 at scale 2
    // gives 1920 x 1080.
    int scale = std::max(output.scale, 1);
    output.place = {output.geometry_x, output.geometry_y, output.mode_width / scale,
                    output.mode_height / scale};
  }
  // An output with no area, for instance one that has sent no current mode, is not ready:
  // LayoutBox skips it and the watcher is not told of it.
  output.ready = !output.place.Empty();
  if (output.ready && watcher) watcher->OutputDescribed(output);
}

void Geometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
              std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {
  auto& output = *static_cast<Output*>(data);
  output.geometry_x = x;
  output.geometry_y = y;
}

void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
          std::int32_t) {
  auto& output = *static_cast<Output*>(data);
  // A compositor may list other modes too; only the current one gives the size.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  output.mode_width = width;
  output.mode_height = height;
}

void OutputDone(void* data, wl_output*) {
  auto& output = *static_cast<Output*>(data);
  output.output_done = true;
  MaybeDescribed(output);
}

void Scale(void* data, wl_output*, std::int32_t factor) {
  // Kept at 1 or more, since the scale is used as a divisor.
  static_cast<Output*>(data)->scale = std::max(factor, 1);
}

// Fills the listener's last two places. Those events belong to later wl_output versions than the
// one bound here, but a listener place should not be null.
void OutputName(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {Geometry, Mode, OutputDone, Scale, OutputName,
                                            OutputName};

void LogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  auto& output = *static_cast<Output*>(data);
  output.logical.x = x;
  output.logical.y = y;
}

void LogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  auto& output = *static_cast<Output*>(data);
  output.logical.w = width;
  output.logical.h = height;
}

// Position and size arrive as separate events; this one marks them as belonging together.
void XdgDone(void* data, zxdg_output_v1*) {
  auto& output = *static_cast<Output*>(data);
  output.xdg_done = true;
  MaybeDescribed(output);
}

void Name(void*, zxdg_output_v1*, const char*) {}
void Description(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgListener = {LogicalPosition, LogicalSize, XdgDone, Name,
                                              Description};

void DescribeInLayout(Output& output) {
  zxdg_output_manager_v1* manager = Bound().output_manager;
  // Called both from AddOutput and when the manager appears, so an output that already has its xdg
  // output is left alone.
  if (!manager || output.xdg) return;
  output.xdg = zxdg_output_manager_v1_get_xdg_output(manager, output.output);
  zxdg_output_v1_add_listener(output.xdg, &kXdgListener, &output);
}

}  // namespace

void WatchOutputs(OutputWatcher* output_watcher) { watcher = output_watcher; }

void AddOutput(wl_registry* registry, std::uint32_t global, std::uint32_t version) {
  auto output = std::make_unique<Output>();
  output->global = global;
  output->output = static_cast<wl_output*>(
      wl_registry_bind(registry, global, &wl_output_interface, std::min(version, kOutputVersion)));
  // The address given to the listener stays valid after the move into the list, as only the owning
  // pointer moves.
  wl_output_add_listener(output->output, &kOutputListener, output.get());
  if (Bound().output_manager) DescribeInLayout(*output);
  List().push_back(std::move(output));
}

bool RemoveOutput(std::uint32_t global) {
  // Taken out of the list first, so a watcher that asks for the outputs or the layout during
  // OutputGone no longer finds this one. The object itself lives until the function returns.
  std::unique_ptr<Output> output = TakeGlobal(List(), global);
  if (!output) return false;
  // The watcher is told before the proxies are destroyed, so it can drop whatever still refers to
  // the output.
  if (output->ready && watcher) watcher->OutputGone(*output);
  // The xdg output was made from the wl_output, so it goes first.
  if (output->xdg) zxdg_output_v1_destroy(output->xdg);
  wl_output_destroy(output->output);
  return true;
}

void DescribeOutputsInLayout() {
  for (auto& output : List()) DescribeInLayout(*output);
}

const std::vector<std::unique_ptr<Output>>& Outputs() { return List(); }

Rect LayoutBox() {
  // Starts empty, which Union ignores, so the first ready output sets the box. Two 1920 x 1080
  // outputs at 0,0 and 1920,0 give 3840 x 1080; with none ready the box stays empty.
  Rect box;
  for (const auto& output : List()) {
    if (output->ready) box = Union(box, output->place);
  }
  return box;
}
