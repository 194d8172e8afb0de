// The signals' pipe watched by the toolkit's loop.
#include "platform/x11/signal_pipe.h"

#include <FL/Fl.H>

#include <utility>

#include "platform/posix/signal_pipe.h"

namespace {

void Readable(int, void*) { HandleCaughtSignals(); }

}  // namespace

void WatchSignalsInLoop(std::initializer_list<int> signals, std::function<void(int)> handler) {
  bool watched = SignalPipe() >= 0;
  WatchSignals(signals, std::move(handler));
  if (!watched) Fl::add_fd(SignalPipe(), FL_READ, Readable);
}
