// Places the settings file in the user's configuration directory.
#include "platform/settings/path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Works out where the settings file lies: the configuration directory, from the environment or the
// user database, and the real file behind a chain of symbolic links. Where no usable answer is
// found, the result is nothing.
constexpr std::string_view kConfigUnderHome = "/.config";
constexpr int kMaxLinks = 40;  // the kernel's own limit on the links of one path

bool IsAbsolutePath(const char* path) { return path != nullptr && path[0] == '/'; }

const char* UserDatabaseHome() {
  const passwd* entry = getpwuid(getuid());
  return entry == nullptr ? nullptr : entry->pw_dir;
}

// The text of the symbolic link at `path`, or nothing when it cannot be read.
std::optional<std::string> LinkText(const std::string& path, const struct stat& status) {
  // The spare byte shows a cut-off read: a link of 5 characters gets 6, and a length of 6 means
  // that it has grown since lstat and may be incomplete.
  std::string text(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : PATH_MAX,
                   '\0');
  const ssize_t length = readlink(path.c_str(), text.data(), text.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length is given because a plain literal would end at its NUL, leaving just '/' to be
  // looked for.
  return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::string> ConfigDirectoryFor(const char* xdgConfigHome, const char* home) {
  if (IsAbsolutePath(xdgConfigHome)) return std::string(xdgConfigHome);
  if (!IsAbsolutePath(home)) home = UserDatabaseHome();
  if (!IsAbsolutePath(home)) return std::nullopt;
  return std::string(home) + std::string(kConfigUnderHome);
}

std::optional<std::string> ConfigDirectory() {
  return ConfigDirectoryFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<std::string> FollowLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0) {
      // A link whose target does not exist leads here too and gives that target's name, so a save
      // creates the file there.
      return errno == ENOENT ? std::optional<std::string>(current) : std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return current;
    const auto target = LinkText(current, status);
    if (!target) return std::nullopt;
    // A relative target replaces the last part of the path: "c" read from "/a/b" gives "/a/c".
    // Without a '/', npos + 1 is 0 and the target stands alone.
    current =
        target->front() == '/' ? *target : current.substr(0, current.rfind('/') + 1) + *target;
  }
  return std::nullopt;
}
