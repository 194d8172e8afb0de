// Shared-memory buffers: an anonymous file mapped here and by the compositor.
#include "platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/component.h"
#include "platform/wayland/connection.h"

namespace {

// Makes one memory file do for both sides: the constructor maps it for drawing and makes a pool of
// it for the compositor, and two wl_buffers, opaque and clear, are cut from that pool when first
// asked for. A commit marks its view held, and the release event, which comes on a queue of its
// own, clears the mark.
constexpr int kBytesPerPixel = 4;

const wl_buffer_listener kBufferListener = {
    [](void* data, wl_buffer* buffer) { ShmBuffer::Released(data, buffer); }};

}  // namespace

wl_event_queue* ReleaseQueue() {
  static wl_event_queue* queue = wl_display_create_queue(Display());
  return queue;
}

ShmBuffer::ShmBuffer(int width, int height)
    : width_(width),
      height_(height),
      size_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {
  fd_ = memfd_create("flitt_ss", MFD_CLOEXEC);
  if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
    // The destructor does not run when a constructor throws, so each failure closes the descriptor
    // itself.
    if (fd_ >= 0) close(fd_);
    throw Exception("Cannot make a buffer for the screen");
  }
  void* memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (memory == MAP_FAILED) {
    close(fd_);
    throw Exception("Cannot map a buffer for the screen");
  }
  pixels_ = static_cast<std::uint32_t*>(memory);
  pool_ = wl_shm_create_pool(Bound().shm, fd_, static_cast<std::int32_t>(size_));
}

ShmBuffer::~ShmBuffer() {
  if (opaque_.buffer) wl_buffer_destroy(opaque_.buffer);
  if (clear_.buffer) wl_buffer_destroy(clear_.buffer);
  wl_shm_pool_destroy(pool_);
  munmap(pixels_, size_);
  close(fd_);
}

wl_buffer* ShmBuffer::View(ViewState& view, std::uint32_t format) {
  if (!view.buffer) {
    // Both views start at offset 0 and so share every pixel; at a width of 100 a row takes 400
    // bytes.
    view.buffer = wl_shm_pool_create_buffer(pool_, 0, width_, height_, width_ * kBytesPerPixel,
                                            format);
    wl_buffer_add_listener(view.buffer, &kBufferListener, this);
    // Done before the view is handed out, so its release, which can only follow a commit, waits
    // for this queue to be dispatched.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(view.buffer), ReleaseQueue());
  }
  return view.buffer;
}

void ShmBuffer::Committed(wl_buffer* view) {
  (view == opaque_.buffer ? opaque_ : clear_).held = true;
}

void ShmBuffer::Released(void* data, wl_buffer* buffer) {
  auto& self = *static_cast<ShmBuffer*>(data);
  (buffer == self.opaque_.buffer ? self.opaque_ : self.clear_).held = false;
}
