// LD_PRELOAD test aid: stops a Wayland client, once, at the first flush that sends a new buffer
// to every surface it has, once it has committed FLITT_STOP_COMMITS buffers (and, with
// FLITT_STOP_ARMED set, once the file it names exists).
//
// Every request the client makes passes through here (wl_proxy_marshal_flags, read by its
// signature and passed on whole). A flush in which every live surface got a buffer sends one
// state of the client to every output: the aid writes "commits C" to the file named by
// FLITT_STOP_REPORT and stops the process with SIGSTOP, so the compositor keeps showing that
// state until the test sends SIGCONT.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wlr-layer-shell-client.h"
#include "xdg-output-client.h"
#include "xdg-shell-client.h"

namespace {

// Opcodes of the requests the aid watches.
constexpr std::uint32_t kCreateSurface = 0;  // wl_compositor.create_surface
constexpr std::uint32_t kDestroy = 0;        // wl_surface.destroy
constexpr std::uint32_t kAttach = 1;         // wl_surface.attach
constexpr std::uint32_t kCommit = 6;         // wl_surface.commit
constexpr std::size_t kMostArguments = 20;

std::vector<wl_proxy*> live;       // surfaces made and not destroyed
std::vector<wl_proxy*> attached;   // surfaces given a buffer since their last commit
std::vector<wl_proxy*> committed;  // surfaces that committed a buffer since the last flush
long commits = 0;

// Every interface a client of ours makes requests on: each request's signature is its own.
const wl_interface* const kInterfaces[] = {
    &wl_display_interface, &wl_registry_interface, &wl_compositor_interface,
    &wl_surface_interface, &wl_region_interface, &wl_shm_interface, &wl_shm_pool_interface,
    &wl_buffer_interface, &wl_callback_interface, &wl_seat_interface, &wl_pointer_interface,
    &wl_keyboard_interface, &wl_output_interface, &xdg_wm_base_interface, &xdg_surface_interface,
    &xdg_toplevel_interface, &zwlr_layer_shell_v1_interface, &zwlr_layer_surface_v1_interface,
    &zxdg_output_manager_v1_interface, &zxdg_output_v1_interface};

const wl_interface& InterfaceOf(wl_proxy* proxy) {
  for (const wl_interface* interface : kInterfaces) {
    if (std::strcmp(interface->name, wl_proxy_get_class(proxy)) == 0) return *interface;
  }
  std::fprintf(stderr, "commit_stop: a request on %s\n", wl_proxy_get_class(proxy));
  std::abort();
}

bool Is(wl_proxy* proxy, const char* interface) {
  return std::strcmp(wl_proxy_get_class(proxy), interface) == 0;
}

// Before the request: a destroying one frees the proxy.
void Forget(std::vector<wl_proxy*>& list, wl_proxy* proxy) {
  list.erase(std::remove(list.begin(), list.end(), proxy), list.end());
}

bool Holds(const std::vector<wl_proxy*>& list, wl_proxy* proxy) {
  return std::find(list.begin(), list.end(), proxy) != list.end();
}

// Before the request: a destroying one frees the proxy. Only a commit with a buffer counts.
void Watch(wl_proxy* proxy, std::uint32_t opcode) {
  if (!Is(proxy, "wl_surface")) return;
  if (opcode == kDestroy) {
    Forget(live, proxy);
    Forget(attached, proxy);
    Forget(committed, proxy);
  } else if (opcode == kAttach && !Holds(attached, proxy)) {
    attached.push_back(proxy);
  } else if (opcode == kCommit && Holds(attached, proxy)) {
    Forget(attached, proxy);
    ++commits;
    if (!Holds(committed, proxy)) committed.push_back(proxy);
  }
}

// The request's arguments, read from the call by its signature as libwayland reads them.
std::size_t Arguments(const char* signature, va_list ap, wl_argument* args) {
  std::size_t count = 0;
  for (const char* c = signature; *c && count < kMostArguments; ++c) {
    switch (*c) {
      case 'i': case 'h': args[count++].i = va_arg(ap, std::int32_t); break;
      case 'u': args[count++].u = va_arg(ap, std::uint32_t); break;
      case 'f': args[count++].f = va_arg(ap, wl_fixed_t); break;
      case 's': args[count++].s = va_arg(ap, const char*); break;
      case 'o': case 'n': args[count++].o = va_arg(ap, wl_object*); break;
      case 'a': args[count++].a = va_arg(ap, wl_array*); break;
      default: break;  // '?' and the version digits describe the next argument
    }
  }
  return count;
}

void Report() {
  const char* path = std::getenv("FLITT_STOP_REPORT");
  if (!path) return;
  char text[32];
  int length = std::snprintf(text, sizeof text, "commits %ld\n", commits);
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, text, static_cast<std::size_t>(length)) != length) std::perror("commit_stop");
  close(fd);
}

bool EverySurfaceCommitted() {
  return !live.empty() &&
         std::all_of(live.begin(), live.end(), [](wl_proxy* s) { return Holds(committed, s); });
}

}  // namespace

extern "C" {

wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy, std::uint32_t opcode,
                                 const wl_interface* interface, std::uint32_t version,
                                 std::uint32_t flags, ...) {
  using Marshal = wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t,
                                std::uint32_t, wl_argument*);
  static auto real = reinterpret_cast<Marshal>(dlsym(RTLD_NEXT, "wl_proxy_marshal_array_flags"));
  wl_argument args[kMostArguments] = {};
  va_list ap;
  va_start(ap, flags);
  Arguments(InterfaceOf(proxy).methods[opcode].signature, ap, args);
  va_end(ap);
  bool makes_surface = Is(proxy, "wl_compositor") && opcode == kCreateSurface;
  Watch(proxy, opcode);
  wl_proxy* made = real(proxy, opcode, interface, version, flags, args);
  if (makes_surface && made) live.push_back(made);
  return made;
}

int wl_display_flush(wl_display* display) {
  using Flush = int (*)(wl_display*);
  static auto real = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "wl_display_flush"));
  int result = real(display);
  const char* stop_at = std::getenv("FLITT_STOP_COMMITS");
  const char* armed = std::getenv("FLITT_STOP_ARMED");
  static bool stopped = false;
  if (result >= 0 && stop_at && !stopped && commits >= std::atol(stop_at) &&
      EverySurfaceCommitted() && (!armed || access(armed, F_OK) == 0)) {
    stopped = true;
    Report();
    raise(SIGSTOP);
  }
  committed.clear();
  return result;
}

}  // extern "C"
