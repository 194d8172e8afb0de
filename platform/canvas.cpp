// Pen and lines on a form's X window through a graphics context of the canvas's own.
#include "platform/canvas.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/display.h"
#include "platform/look.h"

TCanvas::TCanvas(Fl_Window& window) : window_(window) {}

TCanvas::~TCanvas() {
  for (PenContext& pen : pens_) {
    if (pen.gc) XFreeGC(fl_display, pen.gc);
  }
}

void TCanvas::SetPenColor(engine::Colour colour) { Pen.Color = colour; }

void TCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  pen_x_ = x;
  pen_y_ = y;
}

// A fresh graphics context draws one-pixel (width 0) solid lines in copy mode, unclipped.
// The least recently used context takes a colour that none holds.
_XGC* TCanvas::ContextFor(TColor color) {
  PenContext* chosen = &pens_[0];
  for (PenContext& pen : pens_) {
    if (pen.gc && pen.color == color) {
      chosen = &pen;
      break;
    }
    if (pen.last_used < chosen->last_used) chosen = &pen;
  }
  if (!chosen->gc) chosen->gc = XCreateGC(XDisplay(), XRoot(), 0, nullptr);
  if (chosen->color != color || chosen->last_used == 0) {
    chosen->color = color;
    XSetForeground(fl_display, chosen->gc, fl_xpixel(FltkColor(color)));
  }
  chosen->last_used = ++use_count_;
  return chosen->gc;
}

void TCanvas::LineTo(std::int16_t x, std::int16_t y) {
  Window target = window_.shown() ? fl_xid(&window_) : 0;
  if (target) XDrawLine(fl_display, target, ContextFor(Pen.Color), pen_x_, pen_y_, x, y);
  pen_x_ = x;
  pen_y_ = y;
}
