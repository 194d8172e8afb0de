// A surface over one output: its role, its buffers, the lines drawn into them and its commits.
#include "platform/wayland/sheet.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/thin_line.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/cover.h"
#include "platform/wayland/seat.h"
#include "wlr-layer-shell-client.h"
#include "xdg-shell-client.h"

namespace {

constexpr const char* kLayerNamespace = "flitt_ss";
constexpr const char* kTitle = "Dorevo Dovedi Virov";
constexpr const char* kAppId = "flitt_ss";
// The layer surface covers its output whole and moves for no panel.
constexpr std::uint32_t kAllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
constexpr std::int32_t kIgnorePanels = -1;
constexpr std::uint32_t kNoKeyboard = 0;
constexpr std::uint32_t kExclusiveKeyboard = 1;
constexpr std::size_t kBuffers = 2;
// A pixel of the buffers' opaque view (XRGB8888), as the memory they are made in starts.
constexpr std::uint32_t kBlack = 0;
// How long a draw waits for the compositor to let go of one of two buffers it holds.
constexpr std::chrono::milliseconds kReleaseWait{20};

Sheet& Of(void* data) { return *static_cast<Sheet*>(data); }

const zwlr_layer_surface_v1_listener kLayerListener = {
    [](void* data, zwlr_layer_surface_v1*, std::uint32_t serial, std::uint32_t width,
       std::uint32_t height) { Of(data).Configure(serial, width, height); },
    [](void* data, zwlr_layer_surface_v1*) { Of(data).Close(); }};

const xdg_surface_listener kXdgSurfaceListener = {
    [](void* data, xdg_surface*, std::uint32_t serial) { Of(data).Configure(serial, 0, 0); }};

const wl_callback_listener kFrameListener = {
    [](void* data, wl_callback*, std::uint32_t) { Of(data).FrameDone(); }};

}  // namespace

// A toplevel's size comes in its own configure, before the surface's that ends it.
struct ToplevelListener {
  static void Configure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                        wl_array*);
  static void Close(void* data, xdg_toplevel*) { Of(data).cover_.CloseRequested(); }
  static void Bounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
  static void Capabilities(void*, xdg_toplevel*, wl_array*) {}
};

Sheet::Sheet(Cover& cover, Output& output) : cover_(cover), output_(output) {
  surface_ = wl_compositor_create_surface(Bound().compositor);
  wl_surface_set_user_data(surface_, this);
  MakeRole();
  wl_surface_commit(surface_);
}

Sheet::~Sheet() {
  ForgetSheet(this);
  if (frame_) wl_callback_destroy(frame_);
  if (layer_) zwlr_layer_surface_v1_destroy(layer_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
  wl_surface_destroy(surface_);
}

Sheet* SheetOf(wl_surface* surface) {
  return surface ? static_cast<Sheet*>(wl_surface_get_user_data(surface)) : nullptr;
}

void Sheet::MakeRole() {
  const Globals& globals = Bound();
  if (globals.layer_shell) {
    layer_ = zwlr_layer_shell_v1_get_layer_surface(globals.layer_shell, surface_, output_.output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                   kLayerNamespace);
    zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, kIgnorePanels);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, kNoKeyboard);
    return;
  }
  static const xdg_toplevel_listener kToplevelListener = {
      ToplevelListener::Configure, ToplevelListener::Close, ToplevelListener::Bounds,
      ToplevelListener::Capabilities};
  xdg_surface_ = xdg_wm_base_get_xdg_surface(globals.wm_base, surface_);
  xdg_surface_add_listener(xdg_surface_, &kXdgSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_, kTitle);
  xdg_toplevel_set_app_id(toplevel_, kAppId);
  xdg_toplevel_set_fullscreen(toplevel_, output_.output);
}

void ToplevelListener::Configure(void* data, xdg_toplevel*, std::int32_t width,
                                 std::int32_t height, wl_array*) {
  Sheet& sheet = Of(data);
  sheet.pending_width_ = width;
  sheet.pending_height_ = height;
}

// A size of 0 leaves it to us: the output's.
void Sheet::Configure(std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
  if (layer_) {
    zwlr_layer_surface_v1_ack_configure(layer_, serial);
  } else {
    xdg_surface_ack_configure(xdg_surface_, serial);
    width = static_cast<std::uint32_t>(std::max(pending_width_, 0));
    height = static_cast<std::uint32_t>(std::max(pending_height_, 0));
  }
  int new_width = width ? static_cast<int>(width) : output_.place.w;
  int new_height = height ? static_cast<int>(height) : output_.place.h;
  int new_scale = output_.scale;
  bool resized = new_width != width_ || new_height != height_ || new_scale != scale_;
  configured_ = true;
  if (!resized && !buffers_.empty()) {
    wl_surface_commit(surface_);
    return;
  }
  width_ = new_width;
  height_ = new_height;
  scale_ = new_scale;
  MakeBuffers();
  CommitWhole();
}

void Sheet::Close() { closed_ = true; }

void Sheet::MakeBuffers() {
  buffers_.clear();
  behind_.clear();
  for (std::size_t i = 0; i < kBuffers; ++i) AddBuffer();
  drawing_ = -1;
  shown_ = -1;
  uncommitted_.Clear();
}

// Made at the output's scale; its list of lines to draw again has room for all it may take.
void Sheet::AddBuffer() {
  buffers_.push_back(std::make_unique<ShmBuffer>(width_ * scale_, height_ * scale_));
  behind_.emplace_back();
  behind_.back().lines.reserve(kMostReplayed);
}

// The first buffer, untouched: transparent before the saver shows, black after.
void Sheet::CommitWhole() {
  ShmBuffer& buffer = *buffers_[0];
  wl_buffer* view = showing_ == Showing::Black ? buffer.Opaque() : buffer.Clear();
  wl_surface_set_buffer_scale(surface_, scale_);
  wl_surface_attach(surface_, view, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, buffer.Width(), buffer.Height());
  if (showing_ == Showing::Black) {
    wl_region* opaque = wl_compositor_create_region(Bound().compositor);
    wl_region_add(opaque, 0, 0, width_, height_);
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
    if (!frame_) {
      frame_ = wl_surface_frame(surface_);
      wl_callback_add_listener(frame_, &kFrameListener, this);
    }
  }
  wl_surface_commit(surface_);
  buffer.Committed(view);
  shown_ = 0;
}

void Sheet::ShowBlack() {
  showing_ = Showing::Black;
  if (layer_) zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, kExclusiveKeyboard);
  if (configured_) CommitWhole();
}

void Sheet::Input(const EventDescription& description) { cover_.Input(description); }

int Sheet::FreeBuffer() const {
  if (shown_ >= 0 && !buffers_[static_cast<std::size_t>(shown_)]->Held()) return shown_;
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    if (!buffers_[i]->Held()) return static_cast<int>(i);
  }
  return -1;
}

// The buffer shown last, once the compositor has let it go, holds everything drawn: drawn into
// again, it needs no catching up. While the compositor holds both, it usually lets one go
// within a frame; one that keeps both longer gets a third buffer.
std::size_t Sheet::DrawingBuffer() {
  if (drawing_ >= 0) return static_cast<std::size_t>(drawing_);
  int chosen = FreeBuffer();
  auto deadline = std::chrono::steady_clock::now() + kReleaseWait;
  while (chosen < 0 && DispatchQueueUntil(ReleaseQueue(), deadline)) chosen = FreeBuffer();
  if (chosen < 0) {
    AddBuffer();
    behind_.back().too_many = true;
    chosen = static_cast<int>(buffers_.size() - 1);
  }
  CatchUp(static_cast<std::size_t>(chosen));
  drawing_ = chosen;
  return static_cast<std::size_t>(chosen);
}

// The lines drawn since, again; after too many, a copy of the buffer shown last.
void Sheet::CatchUp(std::size_t index) {
  Behind& behind = behind_[index];
  ShmBuffer& buffer = *buffers_[index];
  if (behind.too_many && shown_ >= 0) {
    const ShmBuffer& from = *buffers_[static_cast<std::size_t>(shown_)];
    std::memcpy(buffer.Pixels(), from.Pixels(),
                static_cast<std::size_t>(buffer.Width()) * static_cast<std::size_t>(buffer.Height()) *
                    sizeof(std::uint32_t));
  } else {
    for (const Drawn& drawn : behind.lines) DrawLine(buffer, drawn.line, drawn.pixel);
  }
  behind.lines.clear();
  behind.too_many = false;
}

void Sheet::Missed(const Drawn& drawn) {
  for (std::size_t i = 0; i < behind_.size(); ++i) {
    Behind& behind = behind_[i];
    if (static_cast<int>(i) == drawing_ || behind.too_many) continue;
    if (behind.lines.size() < kMostReplayed) {
      behind.lines.push_back(drawn);
    } else {
      behind.too_many = true;
      behind.lines.clear();
    }
  }
}

void Sheet::Draw(const BatchLine* lines, std::size_t count, std::uint32_t pixel, int origin_x,
                 int origin_y) {
  if (!configured_ || closed_ || showing_ != Showing::Black || buffers_.empty()) return;
  offset_x_ = output_.place.x - origin_x;
  offset_y_ = output_.place.y - origin_y;
  const Rect whole{0, 0, width_, height_};
  for (std::size_t i = 0; i < count; ++i) {
    const BatchLine& line = lines[i];
    Rect box{std::min(line.x1, line.x2) - offset_x_, std::min(line.y1, line.y2) - offset_y_,
             std::abs(line.x2 - line.x1) + 1, std::abs(line.y2 - line.y1) + 1};
    if (Intersection(box, whole).Empty()) continue;
    ShmBuffer& buffer = *buffers_[DrawingBuffer()];
    DrawLine(buffer, line, pixel);
    Missed({line, pixel});
    Rect device{box.x * scale_, box.y * scale_, (box.w - 1) * scale_ + 1, (box.h - 1) * scale_ + 1};
    uncommitted_.Add(Intersection(device, {0, 0, buffer.Width(), buffer.Height()}));
  }
}

// The other buffers then need the whole of the one drawn into, not the lines they missed.
void Sheet::Clear() {
  if (!configured_ || closed_ || showing_ != Showing::Black || buffers_.empty()) return;
  ShmBuffer& buffer = *buffers_[DrawingBuffer()];
  std::fill_n(buffer.Pixels(),
              static_cast<std::size_t>(buffer.Width()) * static_cast<std::size_t>(buffer.Height()),
              kBlack);
  for (std::size_t i = 0; i < behind_.size(); ++i) {
    if (static_cast<int>(i) == drawing_) continue;
    behind_[i].lines.clear();
    behind_[i].too_many = true;
  }
  uncommitted_.Add({0, 0, buffer.Width(), buffer.Height()});
}

// In device pixels: the end points scaled, the line one device pixel wide.
void Sheet::DrawLine(ShmBuffer& buffer, const BatchLine& line, std::uint32_t pixel) {
  std::uint32_t* pixels = buffer.Pixels();
  const std::int64_t width = buffer.Width(), height = buffer.Height();
  engine::ForEachThinLinePixel(
      std::int64_t{line.x1 - offset_x_} * scale_, std::int64_t{line.y1 - offset_y_} * scale_,
      std::int64_t{line.x2 - offset_x_} * scale_, std::int64_t{line.y2 - offset_y_} * scale_,
      [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
          pixels[static_cast<std::size_t>(y * width + x)] = pixel;
        }
      });
}

void Sheet::Present() {
  if (drawing_ < 0 || frame_ || closed_) return;
  ShmBuffer& buffer = *buffers_[static_cast<std::size_t>(drawing_)];
  wl_surface_attach(surface_, buffer.Opaque(), 0, 0);
  for (const Rect& box : uncommitted_) wl_surface_damage_buffer(surface_, box.x, box.y, box.w, box.h);
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  wl_surface_commit(surface_);
  buffer.Committed(buffer.Opaque());
  shown_ = drawing_;
  drawing_ = -1;
  uncommitted_.Clear();
}

// The loop's next pass commits what is drawn by then: every flush then sends each surface the
// same state, that of the last tick.
void Sheet::FrameDone() {
  wl_callback_destroy(frame_);
  frame_ = nullptr;
}
