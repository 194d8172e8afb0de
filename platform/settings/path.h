// Where the settings file lives: a bare file name in the user's configuration directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name with no directory part: not empty, not "." or "..", and without '/' or NUL. On
// Windows also none of the other characters it refuses in a name (among them '\\' and ':')
// and no control character, no final '.' or ' ' (which it drops), and no device's name (CON,
// NUL, COM1, ..., with or without an extension).
bool IsBareFileName(std::string_view name);

#ifdef _WIN32
// The configuration directory for this APPDATA value (may be null): `appData` when it is an
// absolute path (from a drive's root or a share), else the user's roaming application-data
// folder as the shell knows it; nothing when that cannot be had either.
std::optional<std::string> ConfigDirectoryFor(const char* appData);
#else
// The configuration directory for these environment values (either may be null):
// `xdgConfigHome` when it is an absolute path, else "<home>/.config" with `home` when that is
// an absolute path, else with the home directory the user database gives; nothing when none of
// these is usable.
std::optional<std::string> ConfigDirectoryFor(const char* xdgConfigHome, const char* home);
#endif

// ConfigDirectoryFor the current XDG_CONFIG_HOME and HOME (on Windows, APPDATA).
std::optional<std::string> ConfigDirectory();

// Where a write of the file at `path` lands: the end of its chain of symbolic links, a relative
// link taken from the link's own directory, or `path` itself when it is no link (or does not
// exist). Nothing when a link cannot be read or the chain is longer than the system allows.
// On Windows, `path` itself: a save refuses a link there (store.h).
std::optional<std::string> FollowLinks(const std::string& path);
