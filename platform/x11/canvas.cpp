// Pen and lines on a form's X window through graphics contexts of the canvas's own.
#include "platform/canvas.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstddef>

#include "platform/loop.h"
#include "platform/x11/display.h"
#include "platform/x11/handles.h"
#include "platform/x11/look.h"

namespace {

// The canvases holding lines not yet sent, newest first.
TCanvas* first_waiting = nullptr;

// The batch's lines go to Xlib as they are, which copies their bytes into its request
// buffer: they are laid out as X's segments.
static_assert(sizeof(BatchLine) == sizeof(XSegment) && offsetof(XSegment, x1) == 0 &&
              offsetof(XSegment, y1) == 2 && offsetof(XSegment, x2) == 4 &&
              offsetof(XSegment, y2) == 6 && sizeof(XSegment::x1) == sizeof(BatchLine::x1));

XSegment* AsSegments(const BatchLine* lines) {
  return reinterpret_cast<XSegment*>(const_cast<BatchLine*>(lines));
}

}  // namespace

TCanvas::TCanvas(NativeWindow& window) : window_(window) {}

TCanvas::~TCanvas() {
  Unlist();
  for (PenContext& pen : pens_) {
    if (pen.gc) XFreeGC(fl_display, AsContext(pen.gc));
  }
}

void TCanvas::SetPenColor(engine::Colour colour) { Pen.Color = colour; }

void TCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  pen_x_ = x;
  pen_y_ = y;
}

void TCanvas::LineTo(std::int16_t x, std::int16_t y) {
  if (!waiting_) {
    target_ = window_.shown() ? fl_xid(&window_) : 0;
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

// The window may have gone (hidden, or hidden and shown again as a new X window) since the
// lines were drawn: then they went with it.
void TCanvas::Send() {
  if (!window_.shown() || fl_xid(&window_) != target_) {
    batch_->Clear();
    return;
  }
  batch_->Drain([&](std::uint32_t pen, const BatchLine* lines, std::size_t count) {
    XDrawSegments(fl_display, target_, AsContext(ContextFor(pen)), AsSegments(lines),
                  static_cast<int>(count));
  });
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

// A fresh graphics context draws one-pixel (width 0) solid lines in copy mode, unclipped.
// The least recently used context takes a colour that none holds.
NativePen* TCanvas::ContextFor(TColor color) {
  PenContext* chosen = &pens_[0];
  for (PenContext& pen : pens_) {
    if (pen.gc && pen.color == color) {
      chosen = &pen;
      break;
    }
    if (pen.last_used < chosen->last_used) chosen = &pen;
  }
  if (!chosen->gc) chosen->gc = AsNative(XCreateGC(XDisplay(), XRoot(), 0, nullptr));
  if (chosen->color != color || chosen->last_used == 0) {
    chosen->color = color;
    XSetForeground(fl_display, AsContext(chosen->gc), fl_xpixel(FltkColor(color)));
  }
  chosen->last_used = ++use_count_;
  return chosen->gc;
}
