// The X11 program hands a saver start in a Wayland session to the Wayland saver beside it.
#include <limits.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/handover.h"
#include "platform/posix/program_signals.h"

namespace {

// Where the Wayland saver is, from this executable's folder: as installed, then as built.
constexpr const char* kWaylandSaverPlaces[] = {FLITT_INSTALLED_WAYLAND_SAVER,
                                               FLITT_BUILT_WAYLAND_SAVER};

// Whether a compositor listens on the socket: a connection is taken at once, and closed.
bool CompositorAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

std::string ExecutableFolder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string folder(path, static_cast<std::size_t>(length));
  return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

void HandOver(StartMode& start, char** argv) {
  const char* display = std::getenv(kWaylandDisplayVariable);
  if (!WantsWaylandSaver(start, display)) return;
  if (!CompositorAnswers(WaylandSocketPath(display, std::getenv(kRuntimeDirVariable)))) return;
  std::string folder = ExecutableFolder();
  if (folder.empty()) return;
  for (const char* place : kWaylandSaverPlaces) {
    std::string saver = folder + place;
    if (access(saver.c_str(), X_OK) != 0) continue;
    HoldProgramSignalsForExec();
    execv(saver.c_str(), argv);
    CatchProgramSignals();  // it did not run: the signals are this program's again
  }
}
