// The canvas's pen and gathered lines: which canvases wait to send, which pen draws a colour,
// and the lines handed to the back end when a message ends.
#include "platform/canvas.h"

#include "platform/backend.h"
#include "platform/loop.h"

namespace {

// The canvases holding lines not yet sent, newest first.
TCanvas* first_waiting = nullptr;

}  // namespace

TCanvas::TCanvas(NativeWindow& window) : window_(window) { JoinEndOfMessage(SendAll); }

TCanvas::~TCanvas() {
  Unlist();
  for (PenContext& pen : pens_) {
    if (pen.gc) backend::FreePen(pen.gc);
  }
}

// The first line since the canvas last sent: the window is looked up once, and the canvas
// waits for the message's end, or sends at once outside any message. A hidden window takes
// nothing.
void TCanvas::FirstLine(BatchLine line) {
  target_ = backend::DrawingTarget(window_);
  if (!target_) return;
  if (!batch_) batch_ = std::make_unique<LineBatch>();
  next_waiting_ = first_waiting;
  first_waiting = this;
  waiting_ = true;
  batch_->Add(Pen.Color, line);
  if (!HandlingMessage()) SendAll();
}

void TCanvas::SendAll() {
  while (first_waiting) {
    TCanvas* canvas = first_waiting;
    first_waiting = canvas->next_waiting_;
    canvas->waiting_ = false;
    canvas->Send();
  }
}

// The window may have gone (hidden, or hidden and shown again as a new window) since the
// lines were drawn: then they went with it.
void TCanvas::Send() {
  if (backend::DrawingTarget(window_) != target_) {
    batch_->Clear();
    return;
  }
  batch_->Drain([&](std::uint32_t pen, const BatchLine* lines, std::size_t count) {
    backend::DrawLines(window_, target_, ContextFor(pen), pen, lines, count);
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
    chosen->gc = backend::ColourPen(chosen->gc, color);
    chosen->color = color;
  }
  chosen->last_used = ++use_count_;
  return chosen->gc;
}
