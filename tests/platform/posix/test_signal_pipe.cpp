// Watching signals: caught from the first watch, kept until a handler is there, delivered in
// the order they came.
#include "platform/posix/signal_pipe.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

using Disposition = void (*)(int);

Disposition DispositionOf(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

// A signal caught before anything handles it (as the program starts) must neither end the
// process by its default action nor be lost: it waits for the handler.
TEST(SignalPipe, SignalsCaughtBeforeAHandlerReachItInOrder) {
  ASSERT_EQ(DispositionOf(SIGUSR2), SIG_DFL);
  WatchSignals({SIGUSR2, SIGHUP});
  EXPECT_NE(DispositionOf(SIGUSR2), SIG_DFL);
  EXPECT_GE(SignalPipe(), 0);
  raise(SIGUSR2);
  raise(SIGHUP);
  raise(SIGUSR2);
  std::vector<int> seen;
  WatchSignals({SIGUSR2}, [&seen](int signal) { seen.push_back(signal); });
  HandleCaughtSignals();
  EXPECT_EQ(seen, (std::vector<int>{SIGUSR2, SIGHUP, SIGUSR2}));
  HandleCaughtSignals();  // nothing more has come
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
