// The canvas's pen and gathered lines: which canvases wait to send, and which pen draws a colour.
#include "platform/canvas.h"

#include "platform/canvas_native.h"
#include "platform/loop.h"

namespace {

// The canvases holding lines not yet sent, newest first.
TCanvas* first_waiting = nullptr;

}  // namespace

TCanvas::TCanvas(NativeWindow& window) : window_(window) {}

void TCanvas::SetPenColor(engine::Colour colour) { Pen.Color = colour; }

void TCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  pen_x_ = x;
  pen_y_ = y;
}

void TCanvas::LineTo(std::int16_t x, std::int16_t y) {
  if (!waiting_) {
    target_ = DrawingTarget(window_);
    if (target_) {
      if (!batch_) batch_ = std::make_unique<LineBatch>();
      next_waiting_ = first_waiting;
      first_waiting = this;
      waiting_ = true;
    }
  }
  if (waiting_) batch_->Add(Pen.Color, {pen_x_, pen_y_, x, y});
  pen_x_ = x;
  pen_y_ = y;
  if (waiting_ && !HandlingMessage()) SendAll();
}

void TCanvas::SendAll() {
  while (first_waiting) {
    TCanvas* canvas = first_waiting;
    first_waiting = canvas->next_waiting_;
    canvas->waiting_ = false;
    canvas->Send();
  }
}

void TCanvas::Unlist() {
  if (!waiting_) return;
  for (TCanvas** link = &first_waiting; *link; link = &(*link)->next_waiting_) {
    if (*link == this) {
      *link = next_waiting_;
      break;
    }
  }
  waiting_ = false;
}

// The least recently used pen takes a colour that none holds.
NativePen* TCanvas::ContextFor(TColor color) {
  PenContext* chosen = &pens_[0];
  for (PenContext& pen : pens_) {
    if (pen.gc && pen.color == color) {
      chosen = &pen;
      break;
    }
    if (pen.last_used < chosen->last_used) chosen = &pen;
  }
  if (!chosen->gc || chosen->color != color || chosen->last_used == 0) {
    chosen->gc = ColourPen(chosen->gc, color);
    chosen->color = color;
  }
  chosen->last_used = ++use_count_;
  return chosen->gc;
}
