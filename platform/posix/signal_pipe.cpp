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

// Never destroyed: a signal may come while the process's statics are going.
std::function<void(int)>& Handler() {
  static auto* handler = new std::function<void(int)>;
  return *handler;
}

std::vector<int>& Watched() {
  static auto* watched = new std::vector<int>;
  return *watched;
}

bool IsWatched(int signal) {
  for (int watched : Watched()) {
    if (watched == signal) return true;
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

// Without a pipe no signal could be caught safely: they keep their dispositions.
bool OpenPipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  pipe_read = fds[0];
  pipe_write = fds[1];
  return true;
}

}  // namespace

void WatchSignals(std::initializer_list<int> signals, std::function<void(int)> handler) {
  if (pipe_read < 0 && !OpenPipe()) return;
  if (handler) Handler() = std::move(handler);
  struct sigaction action {};
  action.sa_handler = Caught;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : signals) {
    if (IsWatched(signal)) continue;
    if (sigaction(signal, &action, nullptr) == 0) Watched().push_back(signal);
  }
}

int SignalPipe() { return pipe_read; }

std::vector<int> TakeCaughtSignals() {
  std::vector<int> signals;
  unsigned char bytes[16];
  ssize_t count = 0;
  while (pipe_read >= 0 && (count = read(pipe_read, bytes, sizeof bytes)) > 0) {
    signals.insert(signals.end(), bytes, bytes + count);
  }
  return signals;
}

void HandleCaughtSignals() {
  for (int signal : TakeCaughtSignals()) {
    MessageScope scope;
    std::function<void(int)> handler = Handler();
    if (handler) Application.RunHandler([&] { handler(signal); });
  }
}
