// The connection to the compositor and the globals the back end binds (platform-internal).
#pragma once

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;

struct Globals {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  zwlr_layer_shell_v1* layer_shell = nullptr;  // null where the compositor has none
  xdg_wm_base* wm_base = nullptr;
  zxdg_output_manager_v1* output_manager = nullptr;  // null where outputs have no logical place
};

// The display WAYLAND_DISPLAY names, connected on first use, its globals bound and its outputs
// and seats described. Without a compositor there this says so on standard error and ends
// the process with status 1.
wl_display* Display();
const Globals& Bound();

// Sends what is queued and waits until the compositor has handled it, dispatching the events
// that arrive meanwhile.
void Roundtrip();

// The connection failed: the compositor went away, or ended it for a protocol error. Says
// which in one line on standard error and ends the process with status 1.
[[noreturn]] void ConnectionLost();

// Waits, at most until `deadline`, for the compositor's events on `queue` and dispatches
// them; the other queues' events are read and left queued. False when none came.
bool DispatchQueueUntil(wl_event_queue* queue, std::chrono::steady_clock::time_point deadline);

// A libwayland call's result; one below zero means the connection is lost.
inline int Checked(int result) {
  if (result < 0) ConnectionLost();
  return result;
}

// Takes the entry for a registry global out of a list of what the back end keeps per global
// (each with its `global` name); null when the list has none for it.
template <class T>
std::unique_ptr<T> TakeGlobal(std::vector<std::unique_ptr<T>>& list, std::uint32_t global) {
  auto found = std::find_if(list.begin(), list.end(),
                            [global](const auto& entry) { return entry->global == global; });
  if (found == list.end()) return nullptr;
  std::unique_ptr<T> taken = std::move(*found);
  list.erase(found);
  return taken;
}
