// Pen and lines on a form's X window through a graphics context of the canvas's own.
#include "platform/canvas.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/display.h"
#include "platform/look.h"

TCanvas::TCanvas(Fl_Window& window) : window_(window) {}

TCanvas::~TCanvas() {
  if (gc_) XFreeGC(fl_display, gc_);
}

void TCanvas::SetPenColor(engine::Colour colour) { Pen.Color = colour; }

void TCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  pen_x_ = x;
  pen_y_ = y;
}

// A fresh graphics context draws one-pixel (width 0) solid lines in copy mode, unclipped.
void TCanvas::LineTo(std::int16_t x, std::int16_t y) {
  Window target = window_.shown() ? fl_xid(&window_) : 0;
  if (target) {
    if (!gc_) {
      gc_ = XCreateGC(XDisplay(), XRoot(), 0, nullptr);
      XSetForeground(fl_display, gc_, fl_xpixel(FltkColor(gc_color_)));
    }
    if (Pen.Color != gc_color_) {
      gc_color_ = Pen.Color;
      XSetForeground(fl_display, gc_, fl_xpixel(FltkColor(gc_color_)));
    }
    XDrawLine(fl_display, target, gc_, pen_x_, pen_y_, x, y);
  }
  pen_x_ = x;
  pen_y_ = y;
}
