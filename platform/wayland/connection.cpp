// Connecting to the compositor, binding its globals, and the end when the connection fails.
#include "platform/wayland/connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/wayland/outputs.h"
#include "platform/wayland/seat.h"
#include "wlr-layer-shell-client.h"
#include "xdg-output-client.h"
#include "xdg-shell-client.h"

namespace {

// The versions of the globals whose requests and events the back end uses: damage in buffer
// coordinates (compositor 4); xdg outputs that end each description with their own done (2).
constexpr std::uint32_t kCompositorVersion = 4;
// An upper limit rather than a demand: Bind settles for less when the compositor offers less.
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kOutputManagerVersion = 2;

// The single Globals record: Global fills it as the registry announces things, and other code
// reads it through Bound. Being a function static, it exists by the time the first event needs it.
Globals& Writable() {
  static Globals globals;
  return globals;
}

template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t offered, std::uint32_t wanted) {
  // Binding a version above the offered one is a protocol error, which would end the connection,
  // so the smaller number wins: offered 6 and wanted 4 binds 4, offered 3 and wanted 4 binds 3.
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// The pong must carry the ping's serial; a compositor may treat a client that does not answer as
// hung.
void Ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }

const xdg_wm_base_listener kWmBaseListener = {Ping};

// Runs for each global present at the first round trip, and again whenever one appears later, such
// as a monitor being plugged in.
void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  Globals& globals = Writable();
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals.compositor =
        Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    globals.shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    globals.layer_shell = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface,
                                                     version, kLayerShellVersion);
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    globals.wm_base = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(globals.wm_base, &kWmBaseListener, nullptr);
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    globals.output_manager = Bind<zxdg_output_manager_v1>(
        registry, name, zxdg_output_manager_v1_interface, version, kOutputManagerVersion);
    // Globals arrive in no fixed order. Outputs announced before this manager get their xdg output
    // here; those announced after it get theirs in AddOutput.
    DescribeOutputsInLayout();
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    AddOutput(registry, name, version);
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0) {
    AddSeat(registry, name, version);
  }
}

void GlobalRemove(void*, wl_registry*, std::uint32_t name) {
  // The event gives only the number, not the kind of global, so the outputs are searched first and
  // the seats only if none matched.
  if (!RemoveOutput(name)) RemoveSeat(name);
}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

wl_display* Connect() {
  // With a null name libwayland chooses the display from the environment.
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "flitt_ss: cannot connect to the Wayland display %s\n",
                 name && *name ? name : "(WAYLAND_DISPLAY is not set)");
    std::exit(1);
  }
  return display;
}

}  // namespace

// Two round trips: the first brings the globals, the second what binding them sends (each
// output's description, each seat's capabilities).
wl_display* Display() {
  static wl_display* display = nullptr;
  if (display) return display;
  // Stored before the round trips, because Roundtrip and the handlers they run call Display again
  // (AddOutput does so through Bound) and must find this connection instead of opening a second
  // one.
  display = Connect();
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, nullptr);
  Roundtrip();
  Roundtrip();
  const Globals& globals = Writable();
  // Either shell is enough, but the compositor and shared memory globals are both required. The
  // check can come only after the round trips, when the registry's events have been handled.
  if (!globals.compositor || !globals.shm || (!globals.layer_shell && !globals.wm_base)) {
    std::fprintf(stderr, "flitt_ss: the Wayland compositor offers no way to cover the screen\n");
    std::exit(1);
  }
  return display;
}

const Globals& Bound() {
  // Called for its effect: it makes sure the globals are bound before they are handed out.
  Display();
  return Writable();
}

void Roundtrip() { Checked(wl_display_roundtrip(Display())); }

bool DispatchQueueUntil(wl_event_queue* queue, std::chrono::steady_clock::time_point deadline) {
  wl_display* display = Display();
  for (;;) {
    // Events already queued are dispatched before the deadline is looked at, so even a deadline in
    // the past returns true when something was waiting.
    if (Checked(wl_display_dispatch_queue_pending(display, queue)) > 0) return true;
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    // Nonzero means the queue gained events and no read was prepared, so there is nothing to
    // cancel: the next pass dispatches them.
    if (wl_display_prepare_read_queue(display, queue) != 0) continue;
    Checked(wl_display_flush(display));
    pollfd in{wl_display_get_fd(display), POLLIN, 0};
    // Rounded up, so that 0.3 ms left waits 1 ms; rounded down it would be 0, and the loop would
    // spin until the deadline.
    int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    if (poll(&in, 1, ms) > 0) {
      Checked(wl_display_read_events(display));
    } else {
      // A prepared read must end in a read or a cancel. This branch serves a timeout as well as an
      // interrupted poll; the loop then checks the time again.
      wl_display_cancel_read(display);
    }
  }
}

void ConnectionLost() {
  wl_display* display = Display();
  int error = wl_display_get_error(display);
  // For a protocol error libwayland keeps the details: the code's meaning depends on the
  // interface, which can be null when the object is not known.
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    std::uint32_t code = wl_display_get_protocol_error(display, &interface, &id);
    std::fprintf(stderr, "flitt_ss: the Wayland compositor ended the connection: error %u on %s\n",
                 code, interface ? interface->name : "the display");
  } else {
    std::fprintf(stderr, "flitt_ss: lost the connection to the Wayland compositor (%s)\n",
                 std::strerror(error ? error : EPIPE));
  }
  // Nothing of ours on the compositor's side is left to take down.
  std::fflush(stderr);
  // Ends without static destructors or exit handlers, so none of them can make requests on the
  // dead connection. It need not flush streams either, hence the flush before it.
  std::_Exit(1);
}
