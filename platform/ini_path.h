// Where the settings file lives: a bare file name in the user's configuration directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name with no directory part: not empty, not "." or "..", and without '/' or NUL.
bool IsBareFileName(std::string_view name);

// The configuration directory for these environment values (either may be null):
// `xdgConfigHome` when it is an absolute path, else "<home>/.config" with `home` when that is
// an absolute path, else with the home directory the user database gives; nothing when none of
// these is usable.
std::optional<std::string> ConfigDirectoryFor(const char* xdgConfigHome, const char* home);

// ConfigDirectoryFor the current XDG_CONFIG_HOME and HOME.
std::optional<std::string> ConfigDirectory();

// Where a write of the file at `path` lands: the end of its chain of symbolic links, a relative
// link taken from the link's own directory, or `path` itself when it is no link (or does not
// exist). Nothing when a link cannot be read or the chain is longer than the system allows.
std::optional<std::string> FollowLinks(const std::string& path);
