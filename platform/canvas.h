// TCanvas: draws on a form's window with a one-pixel solid pen, a message's lines batched.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/canvas.h"
#include "platform/control.h"
#include "platform/line_batch.h"
#include "platform/native.h"

struct TPen {
  TColor Color = clBlack;
};

// Lines go straight to the window (no back buffer, no paint pass) in copy mode with both end
// points drawn, so drawing a line again in black removes exactly its pixels. The lines of a
// message are gathered and sent as a few requests when the message being handled ends (see
// LineBatch: the pixels are those of drawing them one by one); a line drawn outside any
// message is sent at once. Nothing is drawn while the window is hidden, and lines drawn on a
// window that is hidden before the message ends vanish with it.
class TCanvas : public engine::Canvas {
 public:
  explicit TCanvas(NativeWindow& window);
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;

  void SetPenColor(engine::Colour colour) override { Pen.Color = colour; }
  void MoveTo(std::int16_t x, std::int16_t y) override {
    pen_x_ = x;
    pen_y_ = y;
  }
  // While the canvas waits to send, a message is being handled: the line only joins the batch.
  void LineTo(std::int16_t x, std::int16_t y) override {
    BatchLine line{pen_x_, pen_y_, x, y};
    pen_x_ = x;
    pen_y_ = y;
    if (waiting_) {
      batch_->Add(Pen.Color, line);
    } else {
      FirstLine(line);
    }
  }

  // Sends the lines every canvas has gathered (when a message ends, or before the loop
  // draws or waits).
  static void SendAll();

 private:
  // One pen per recent colour: switching between them sends nothing to the server, where
  // changing one pen's colour would cost a request per switch.
  struct PenContext {
    NativePen* gc = nullptr;
    TColor color = clBlack;
    unsigned last_used = 0;
  };
  NativePen* ContextFor(TColor color);
  void FirstLine(BatchLine line);
  void Send();
  void Unlist();

  NativeWindow& window_;
  std::array<PenContext, 3> pens_;  // black, white and the flock's colour of the moment
  unsigned use_count_ = 0;
  std::int16_t pen_x_ = 0;
  std::int16_t pen_y_ = 0;
  // Made when the first line is drawn, so that forms that never draw carry no index.
  std::unique_ptr<LineBatch> batch_;
  std::uintptr_t target_ = 0;  // the window the gathered lines are for, looked up once
  TCanvas* next_waiting_ = nullptr;
  bool waiting_ = false;  // on the list of canvases with lines to send: only inside a message
};
