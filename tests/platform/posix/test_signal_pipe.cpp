// Watching signals: caught while watched, and back as they were once the watch stops.
#include "platform/posix/signal_pipe.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using Disposition = void (*)(int);

Disposition DispositionOf(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

void SetDisposition(int signal, Disposition disposition) {
  struct sigaction action {};
  action.sa_handler = disposition;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

struct DispositionCase {
  const char* name;
  Disposition before;
};

// A signal a signal-handling teardown meets must act as it did before the watch: end the
// process by default, or stay ignored where the starting shell ignored it.
const DispositionCase kCases[] = {
    {"default", SIG_DFL},
    {"ignored", SIG_IGN},
};

TEST(SignalPipe, StoppingRestoresTheDispositionsFromBefore) {
  for (const DispositionCase& c : kCases) {
    SetDisposition(SIGUSR2, c.before);
    SetDisposition(SIGHUP, SIG_DFL);
    WatchSignals({SIGUSR2, SIGHUP}, [](int) {});
    WatchSignals({SIGUSR2}, [](int) {});  // a second watch of the same signal
    EXPECT_NE(DispositionOf(SIGUSR2), c.before) << c.name;
    EXPECT_NE(DispositionOf(SIGHUP), SIG_DFL) << c.name;
    StopSignalHandler();
    EXPECT_EQ(DispositionOf(SIGUSR2), c.before) << c.name;
    EXPECT_EQ(DispositionOf(SIGHUP), SIG_DFL) << c.name;
  }
}

}  // namespace
