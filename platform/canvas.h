// TCanvas: draws straight away on a form's window with a one-pixel solid pen.
#pragma once

#include <array>
#include <cstdint>

#include "engine/canvas.h"
#include "platform/control.h"

class Fl_Window;
struct _XGC;

struct TPen {
  TColor Color = clBlack;
};

// Lines go straight to the window (no back buffer, no paint pass) in copy mode with both end
// points drawn, so drawing a line again in black removes exactly its pixels. The requests
// are sent when the message being handled ends. Nothing is drawn while the window is hidden.
class TCanvas : public engine::Canvas {
 public:
  explicit TCanvas(Fl_Window& window);
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;

  void SetPenColor(engine::Colour colour) override;
  void MoveTo(std::int16_t x, std::int16_t y) override;
  void LineTo(std::int16_t x, std::int16_t y) override;

 private:
  // One graphics context per recent pen colour: switching between them sends nothing to
  // the server, where changing one context's colour would cost a request per line.
  struct PenContext {
    _XGC* gc = nullptr;
    TColor color = clBlack;
    unsigned last_used = 0;
  };
  _XGC* ContextFor(TColor color);

  Fl_Window& window_;
  std::array<PenContext, 3> pens_;  // black, white and the flock's colour of the moment
  unsigned use_count_ = 0;
  std::int16_t pen_x_ = 0;
  std::int16_t pen_y_ = 0;
};
