// Reads and writes the settings file with POSIX calls.
#include "platform/settings/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/settings/path.h"

namespace {

constexpr mode_t kDirectoryMode = 0700;
constexpr mode_t kNewFileMode = 0600;
constexpr mode_t kPermissionBits = 07777;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kEditRoom = 64 * 1024;
constexpr std::string_view kTemporaryTail = "XXXXXX";  // what mkstemp fills in
constexpr std::string_view kNameCharacters =               // those it fills it with
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;  // names tried before a write gives up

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

 private:
  int fd_;
};

// Opening never waits: without O_NONBLOCK, opening a FIFO blocks until a writer comes.
int OpenWithoutWaiting(int directory, const char* path, int flags) {
  return openat(directory, path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool IsRegularFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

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

// The names a write gives its new file before renaming it: ".<name>.saving-" and six
// characters, unlike any name a user would choose, since the sweep below removes them.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".saving-"; }

bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kTemporaryTail.size() &&
         entry.compare(0, prefix.size(), prefix) == 0;
}

// Removes the new files of writes that were cut short. A write locks its new file before the
// file has its name and holds the lock until the rename (CreateTemporary), so a file that can
// be locked belongs to no write still running.
void SweepStaleTemporaries(const std::string& directory, const std::string& name) {
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name, prefix)) continue;
    FileDescriptor file(OpenWithoutWaiting(dirfd(listing), entry->d_name, O_RDONLY | O_NOFOLLOW));
    if (file.get() < 0 || !IsRegularFile(file.get())) continue;
    if (flock(file.get(), LOCK_EX | LOCK_NB) == 0) unlinkat(dirfd(listing), entry->d_name, 0);
  }
  closedir(listing);
}

// Six characters like those mkstemp picks, or nothing when the system gives no random bytes.
std::optional<std::string> RandomTail() {
  unsigned char bytes[kTemporaryTail.size()];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes))
    return std::nullopt;
  std::string tail;
  for (const unsigned char byte : bytes) tail += kNameCharacters[byte % kNameCharacters.size()];
  return tail;
}

// Gives the locked nameless file `fd` a free temporary name, which it returns in `temporary`.
bool NameTemporary(int fd, const std::string& stem, std::string& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const auto tail = RandomTail();
    if (!tail) return false;
    temporary = stem + *tail;
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Makes the new file of a write, empty, named `temporary` beside the settings file and locked
// by this write, or returns -1. The file is made nameless (O_TMPFILE) and locked before it is
// given its name, so no other write's sweep ever finds it unlocked. Where the file system makes
// no nameless files (or /proc is not there to name one), it is made with its name and then
// locked; a sweep that came in between has removed it, which the write sees by its links and
// makes another, so a save never fails because of another's sweep.
int CreateTemporary(const std::string& directory, const std::string& name,
                    std::string& temporary) {
  const std::string stem = directory + "/" + TemporaryPrefix(name);
  const int nameless = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (nameless >= 0) {
    if (flock(nameless, LOCK_EX) == 0 && NameTemporary(nameless, stem, temporary)) return nameless;
    close(nameless);
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = stem + std::string(kTemporaryTail);
    const int named = mkostemp(temporary.data(), O_CLOEXEC);
    if (named < 0) return -1;
    struct stat status {};
    if (flock(named, LOCK_EX) != 0 || fstat(named, &status) != 0) {
      unlink(temporary.c_str());
      close(named);
      return -1;
    }
    if (status.st_nlink > 0) return named;
    close(named);
  }
  return -1;
}

// Whether the new file has the owner and group of the one it replaces, which it is given so that
// a save by root leaves a user's file the user's. Only root may give a file away: anyone
// else's replacement stays their own, as a rename makes it.
bool KeepOwner(int fd, const struct stat& old) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return false;
  return (status.st_uid == old.st_uid && status.st_gid == old.st_gid) ||
         fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Makes the rename itself durable. The replacement has already happened when this runs, so a
// failure here cannot be undone and is not reported.
void SyncDirectory(const std::string& directory) {
  FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
}

// `old` is the file replaced, or null for a new file.
bool ReplaceAtomically(const std::string& directory, const std::string& name,
                       const std::string& text, const struct stat* old) {
  std::string temporary;
  FileDescriptor file(CreateTemporary(directory, name, temporary));
  if (file.get() < 0) return false;
  if (old) KeepOwner(file.get(), *old);
  // The mode after the owner: a change of owner clears the set-id bits.
  const mode_t mode = old ? old->st_mode & kPermissionBits : kNewFileMode;
  const bool ok = WriteAll(file.get(), text) && fchmod(file.get(), mode) == 0 &&
                  fsync(file.get()) == 0 &&
                  std::rename(temporary.c_str(), (directory + "/" + name).c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(directory);
  return true;
}

// The only way to keep every hard link of a file is to write the file itself. The space is
// claimed first, so a full disk stops the write before the file is touched.
bool WriteInPlace(const std::string& path, const std::string& text) {
  FileDescriptor file(OpenWithoutWaiting(AT_FDCWD, path.c_str(), O_WRONLY | O_NOFOLLOW));
  if (file.get() < 0 || !IsRegularFile(file.get())) return false;
  const off_t size = static_cast<off_t>(text.size());
  if (size > 0 && fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP)
    return false;
  return WriteAll(file.get(), text) && ftruncate(file.get(), size) == 0 && fsync(file.get()) == 0;
}

}  // namespace

IniReadStatus ReadWholeFile(const std::string& path, std::string& text) {
  FileDescriptor file(OpenWithoutWaiting(AT_FDCWD, path.c_str(), O_RDONLY));
  if (file.get() < 0) {
    return errno == ENOENT || errno == ENOTDIR ? IniReadStatus::Missing : IniReadStatus::Failed;
  }
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return IniReadStatus::Failed;

  text.clear();
  text.reserve(static_cast<std::size_t>(status.st_size) + kEditRoom);
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    const ssize_t got = read(file.get(), chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return IniReadStatus::Failed;
    if (got == 0) return IniReadStatus::Read;
    text.append(chunk, 0, static_cast<std::size_t>(got));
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

bool WriteSettingsFile(const std::string& path, const std::string& text) {
  const auto target = FollowLinks(path);
  if (!target) return false;
  const std::size_t slash = target->rfind('/');
  if (slash == std::string::npos || slash + 1 == target->size()) return false;
  const std::string directory = slash == 0 ? "/" : target->substr(0, slash);
  const std::string name = target->substr(slash + 1);

  struct stat status {};
  bool written = false;
  if (lstat(target->c_str(), &status) == 0) {
    // Renaming over a file needs only the directory; the user's own say is the file's.
    if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0)
      return false;
    written = status.st_nlink > 1
                  ? WriteInPlace(*target, text)
                  : ReplaceAtomically(directory, name, text, &status);
  } else {
    written = errno == ENOENT && ReplaceAtomically(directory, name, text, nullptr);
  }
  if (written) SweepStaleTemporaries(directory, name);
  return written;
}
