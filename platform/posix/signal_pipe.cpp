// The self-pipe: a signal handler writes one byte, the loop reads it and runs the handler.
#include "platform/posix/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/loop.h"

namespace {

int pipe_read = -1;
int pipe_write = -1;

std::function<void(int)>& Handler() {
  static auto* handler = new std::function<void(int)>;
  return *handler;
}

// The dispositions the watched signals had before, put back when the watch stops.
struct Previous {
  int signal;
  struct sigaction action;
};
std::vector<Previous>& PreviousActions() {
  static auto* previous = new std::vector<Previous>;
  return *previous;
}

bool Watched(int signal) {
  for (const Previous& previous : PreviousActions()) {
    if (previous.signal == signal) return true;
  }
  return false;
}

// Async-signal-safe: one write, errno kept. A full pipe already holds a wake-up.
void Caught(int signal) {
  int saved = errno;
  auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t written = write(pipe_write, &byte, 1);
  errno = saved;
}

void OpenPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw Exception("Cannot watch signals");
  pipe_read = fds[0];
  pipe_write = fds[1];
}

}  // namespace

void HandleCaughtSignals() {
  unsigned char bytes[16];
  ssize_t count = read(pipe_read, bytes, sizeof bytes);
  for (ssize_t i = 0; i < count; ++i) {
    MessageScope scope;
    std::function<void(int)> handler = Handler();
    if (handler) Application.RunHandler([&] { handler(bytes[i]); });
  }
}

void WatchSignals(std::initializer_list<int> signals, std::function<void(int)> handler) {
  if (pipe_read < 0) OpenPipe();
  Handler() = std::move(handler);
  struct sigaction action {};
  action.sa_handler = Caught;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : signals) {
    if (Watched(signal)) continue;
    Previous previous{signal, {}};
    if (sigaction(signal, &action, &previous.action) == 0) PreviousActions().push_back(previous);
  }
}

int SignalPipe() { return pipe_read; }

void StopSignalHandler() {
  for (const Previous& previous : PreviousActions()) {
    sigaction(previous.signal, &previous.action, nullptr);
  }
  PreviousActions().clear();
  Handler() = nullptr;
}
