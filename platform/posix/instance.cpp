// The running-copy check: an flock(2) on a file per user and display, never stale after a crash.
#include "platform/posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>


namespace {

// Decides whether another copy already runs for this user and display. InstanceHeld has
// InstanceLockPath choose a directory and a file name made from the display, then passes the path
// to TakeLock and keeps the answer. The lock belongs to the open file, so the file may stay behind
// on disk: its presence means nothing, only a lock held on it does.
constexpr const char* kLockPrefix = "flitt_ss-";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kPrivateDirPrefix = "/flitt_ss-";
constexpr const char* kFallbackBase = "/tmp";
constexpr mode_t kPrivateDirMode = 0700;
constexpr mode_t kLockFileMode = 0600;

// A real directory (not a symbolic link) owned by us.
bool IsOurDirectory(const std::string& path, struct stat& info) {
  // lstat does not follow a final link, so a link to a directory of ours fails S_ISDIR.
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

bool IsPrivateDirectory(const std::string& path) {
  struct stat info;
  return IsOurDirectory(path, info) && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool IsSafeNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '.' || c == ':' || c == '_' || c == '-';
}

// "host:display.screen" without its screen number; the local forms "unix:N" and ":N" alike.
std::string DisplayWithoutScreen(const std::string& display) {
  std::string name = display;
  std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return name;
  // Searched from the colon on, so dots in the host name stay: "a.b:0.1" becomes "a.b:0".
  std::size_t dot = name.find('.', colon);
  if (dot != std::string::npos) name.erase(dot);
  if (name.compare(0, colon, "unix") == 0) name.erase(0, colon);
  return name;
}

}  // namespace

std::string InstanceLockName(const std::string& display) {
  std::string name = kLockPrefix;
  for (unsigned char c : DisplayWithoutScreen(display)) {
    if (IsSafeNameByte(c)) {
      name += static_cast<char>(c);
    } else {
      char escaped[4];
      // The percent sign, two hex digits and the terminating null fill the four bytes: '/' becomes
      // %2F, so a display name adds no path separator.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      name += escaped;
    }
  }
  return name + kLockSuffix;
}

std::string InstanceLockPath(const char* runtime_dir, const std::string& display,
                             const std::string& fallback_base) {
  std::string name = "/" + InstanceLockName(display);
  struct stat info;
  if (runtime_dir && runtime_dir[0] == '/' && IsOurDirectory(runtime_dir, info)) {
    return std::string(runtime_dir) + name;
  }
  std::string dir = fallback_base + kPrivateDirPrefix + std::to_string(getuid());
  // A directory left by an earlier run is accepted here; whatever exists there still has to pass
  // the check below.
  if (mkdir(dir.c_str(), kPrivateDirMode) != 0 && errno != EEXIST) return "";
  if (!IsPrivateDirectory(dir)) return "";
  return dir + name;
}

LockResult TakeLock(const std::string& path, int& fd) {
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kLockFileMode);
  if (fd < 0) return LockResult::Failed;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Taken;
  // Kept before close, which may overwrite errno.
  int error = errno;
  close(fd);
  fd = -1;
  return error == EWOULDBLOCK ? LockResult::Held : LockResult::Failed;
}

// A lock that cannot be taken at all counts as no other copy: the program still runs.
bool InstanceHeld(const std::string& display) {
  static const bool another = [&display] {
    std::string path = InstanceLockPath(std::getenv("XDG_RUNTIME_DIR"), display, kFallbackBase);
    int fd = -1;
    // On Taken the descriptor stays open past this scope: closing it would give up the lock.
    return !path.empty() && TakeLock(path, fd) == LockResult::Held;
  }();
  return another;
}
