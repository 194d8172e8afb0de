// The program's signals: three that end it, one that starts the flock anew.
#include "platform/posix/program_signals.h"

#include <csignal>

#include "platform/backend.h"
#include "platform/posix/signal_pipe.h"

namespace {

// Ties four signals to the pipe of signal_pipe.h, at first without a handler, later with
// Signalled, which asks the forms to restart or to end.
constexpr int kRestartSignal = SIGUSR1;
constexpr std::initializer_list<int> kProgramSignals = {SIGTERM, SIGINT, SIGHUP, kRestartSignal};

void Signalled(int signal) {
  if (signal == kRestartSignal) {
    FormEvents::RestartRequested();
  } else {
    FormEvents::EndRequested();
  }
}

sigset_t ProgramSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kProgramSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void WatchProgramSignals() { WatchSignals(kProgramSignals, Signalled); }

void CatchProgramSignals() {
  WatchSignals(kProgramSignals);
  sigset_t set = ProgramSignalSet();
  // Unblocked last: a pending signal arrives at once and must find its handler installed.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void HoldProgramSignalsForExec() {
  sigset_t set = ProgramSignalSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  // Blocked by now, so each raise leaves its signal pending instead of refilling the pipe.
  for (int signal : TakeCaughtSignals()) raise(signal);
}
