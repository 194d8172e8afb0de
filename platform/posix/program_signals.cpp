// The program's signals: three that end it, one that starts the flock anew.
#include "platform/posix/program_signals.h"

#include <csignal>

#include "platform/backend.h"
#include "platform/posix/signal_pipe.h"

namespace {

constexpr int kRestartSignal = SIGUSR1;

void Signalled(int signal) {
  if (signal == kRestartSignal) {
    FormEvents::RestartRequested();
  } else {
    FormEvents::EndRequested();
  }
}

}  // namespace

void WatchProgramSignals() { WatchSignals({SIGTERM, SIGINT, SIGHUP, kRestartSignal}, Signalled); }

void CatchProgramSignals() { WatchSignals({SIGTERM, SIGINT, SIGHUP, kRestartSignal}); }
