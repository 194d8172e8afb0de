// The settings file on disk: read whole, replaced whole and atomically.
#pragma once

#include <string>

enum class IniReadStatus { Read, Missing, Failed };

// Reads the whole regular file at `path` into `text`. Missing means there is no such file
// (nor directory leading to it); anything else that keeps it from being read, a directory in
// its place included, is Failed.
IniReadStatus ReadWholeFile(const std::string& path, std::string& text);

// Creates `path` and any missing parents with mode 0700; true when it ends up a directory.
bool MakeDirectories(const std::string& path);

// Replaces the file `name` in the existing directory `directory` with `text` so that the file
// holds either all of its old content or all of the new, whatever happens: the text goes to a
// new file beside it, reaches the disk, and is renamed over the old one. The new file takes
// the old one's permission bits (0600 when there was none). On failure the temporary file is
// removed, the old file is untouched, and the result is false.
bool ReplaceFileAtomically(const std::string& directory, const std::string& name,
                           const std::string& text);
