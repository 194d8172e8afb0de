// One surface of ours covering one output, and its pixels (platform-internal).
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/line_batch.h"
#include "platform/messages.h"
#include "platform/wayland/damage.h"
#include "platform/wayland/outputs.h"
#include "platform/wayland/shm_buffer.h"

class Cover;
struct xdg_surface;
struct xdg_toplevel;
struct zwlr_layer_surface_v1;

// A surface on the overlay layer of the layer shell, anchored on every edge of its output,
// where the compositor has the layer shell; else a fullscreen toplevel on the output. It
// shows fully transparent until the saver shows (so the compositor tells where the pointer
// is before anything is drawn), then black, in device pixels (the output's scale), with the
// flock's lines drawn on.
//
// Double buffered: lines are drawn into a buffer the compositor does not hold, first brought
// up to date with what was drawn into the other since it was last shown: those lines are
// drawn again, in order, which gives the same pixels (or, after very many, the whole buffer
// is copied from the one drawn last). Each commit damages only the boxes of what was drawn
// since the last one, and waits for the compositor's frame callback; while none comes (an
// output that is off), drawing goes on in the buffer not shown.
class Sheet {
 public:
  Sheet(Cover& cover, Output& output);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  const Output& On() const { return output_; }
  // The output's place in the layout.
  const Rect& Place() const { return output_.place; }
  bool Configured() const { return configured_; }
  // The compositor closed the surface.
  bool Closed() const { return closed_; }

  // From transparent to black, taking the keyboard.
  void ShowBlack();
  // Draws one-pixel lines of `pixel` (0x00RRGGBB), in the flock's coordinates, whose origin
  // is `origin` in the layout.
  void Draw(const BatchLine* lines, std::size_t count, std::uint32_t pixel, int origin_x,
            int origin_y);
  // Black all over again, as a new start: the whole surface is damaged at the next commit.
  void Clear();
  // Commits what was drawn, if the compositor asked for a frame since the last commit.
  void Present();
  // What the seat saw on this surface, for the cover's form.
  void Input(const EventDescription& description);

  // The wl callbacks, each given the sheet.
  void Configure(std::uint32_t serial, std::uint32_t width, std::uint32_t height);
  void Close();
  void FrameDone();

 private:
  friend struct ToplevelListener;
  enum class Showing { Clear, Black };

  // A line drawn, and what a buffer that has not had the latest lines still needs.
  struct Drawn {
    BatchLine line;
    std::uint32_t pixel;
  };
  struct Behind {
    std::vector<Drawn> lines;
    bool too_many = false;  // more than kMostReplayed: copy the whole buffer instead
  };
  static constexpr std::size_t kMostReplayed = 4096;

  void MakeRole();
  void MakeBuffers();
  void AddBuffer();
  void CommitWhole();
  int FreeBuffer() const;
  std::size_t DrawingBuffer();
  void CatchUp(std::size_t buffer);
  void Missed(const Drawn& drawn);
  void DrawLine(ShmBuffer& buffer, const BatchLine& line, std::uint32_t pixel);

  Cover& cover_;
  Output& output_;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_callback* frame_ = nullptr;  // a frame asked for and not yet given
  Showing showing_ = Showing::Clear;
  bool configured_ = false;
  bool closed_ = false;
  int width_ = 0, height_ = 0;  // logical pixels
  int scale_ = 1;
  int pending_width_ = 0, pending_height_ = 0;  // a toplevel's configure, before its surface's

  // Usually two buffers; a third only while the compositor holds both.
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
  std::vector<Behind> behind_;  // per buffer
  int drawing_ = -1;  // the buffer drawn into since the last commit
  int shown_ = -1;    // the buffer committed last, which holds every line drawn before
  int offset_x_ = 0, offset_y_ = 0;  // the output's place from the flock's origin
  RectList uncommitted_;  // boxes drawn since the last commit
};

// The sheet a surface of ours belongs to.
Sheet* SheetOf(wl_surface* surface);
