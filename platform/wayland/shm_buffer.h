// One buffer of a surface's pixels in shared memory, which the compositor reads (platform-internal).
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>

// width x height pixels of 0x00RRGGBB, all black at first. The compositor may hold the buffer
// from its commit until it lets it go; meanwhile it is never drawn into.
class ShmBuffer {
 public:
  // Raises Exception when the memory cannot be had.
  ShmBuffer(int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  std::uint32_t* Pixels() { return pixels_; }
  const std::uint32_t* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The buffer as opaque pixels, and the same memory with the unused byte as alpha, which
  // reads as fully transparent while nothing has been drawn. Each is held from its commit.
  wl_buffer* Opaque() { return View(opaque_, WL_SHM_FORMAT_XRGB8888); }
  wl_buffer* Clear() { return View(clear_, WL_SHM_FORMAT_ARGB8888); }
  void Committed(wl_buffer* view);
  bool Held() const { return opaque_.held || clear_.held; }
  // The compositor let that view go (wl_buffer.release).
  static void Released(void* data, wl_buffer* buffer);

 private:
  struct ViewState {
    wl_buffer* buffer = nullptr;
    bool held = false;
  };
  wl_buffer* View(ViewState& view, std::uint32_t format);

  int width_;
  int height_;
  std::size_t size_;
  int fd_ = -1;
  std::uint32_t* pixels_ = nullptr;
  wl_shm_pool* pool_ = nullptr;
  ViewState opaque_;
  ViewState clear_;
};

// The buffers' releases come on a queue of their own, so that a wait for one dispatches
// nothing else (no input in the middle of drawing).
wl_event_queue* ReleaseQueue();
