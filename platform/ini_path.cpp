// Places the settings file in the user's configuration directory.
#include "platform/ini_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Chooses the settings directory: an absolute XDG_CONFIG_HOME as it stands, else .config under an
// absolute HOME, else .config under the user database's home, else nothing. A relative path counts
// as unset, so the result never depends on the working directory.
constexpr std::string_view kConfigUnderHome = "/.config";

bool IsAbsolutePath(const char* path) { return path != nullptr && path[0] == '/'; }

const char* UserDatabaseHome() {
  const passwd* entry = getpwuid(getuid());
  return entry == nullptr ? nullptr : entry->pw_dir;
}

}  // namespace

bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 2 keeps the NUL in the searched set; a plain literal would end before it.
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
