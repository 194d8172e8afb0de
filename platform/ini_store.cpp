// Reads and atomically replaces the settings file with POSIX calls.
#include "platform/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kPermissionBits = 07777;
constexpr std::size_t kReadChunk = 4096;
constexpr const char* kTemporarySuffix = ".XXXXXX";

// Closes the descriptor on every way out of a scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  // Closes now, reporting what close reports (a deferred write error shows up here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Gives the new file the old file's permission bits, if there is an old regular file.
bool TakeOverMode(int fd, const std::string& oldPath) {
  struct stat status {};
  if (stat(oldPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return true;
  return fchmod(fd, status.st_mode & kPermissionBits) == 0;
}

// Makes the rename itself durable. The replacement has already happened when this runs, so a
// failure here cannot be undone and is not reported.
void SyncDirectory(const std::string& directory) {
  FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
}

}  // namespace

IniReadStatus ReadWholeFile(const std::string& path, std::string& text) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return errno == ENOENT || errno == ENOTDIR ? IniReadStatus::Missing : IniReadStatus::Failed;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return IniReadStatus::Failed;

  text.clear();
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t got = read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return IniReadStatus::Failed;
    if (got == 0) return IniReadStatus::Read;
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

bool MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (mkdir(parent.c_str(), kDirectoryMode) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), kDirectoryMode) != 0 && errno != EEXIST) return false;
  return IsDirectory(path);
}

bool ReplaceFileAtomically(const std::string& directory, const std::string& name,
                           const std::string& text) {
  const std::string path = directory + "/" + name;
  std::string temporary = directory + "/." + name + kTemporarySuffix;
  FileDescriptor file(mkstemp(temporary.data()));
  if (file.get() < 0) return false;

  bool ok = WriteAll(file.get(), text) && TakeOverMode(file.get(), path) && fsync(file.get()) == 0;
  ok = file.Close() && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}
