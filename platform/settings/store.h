// The settings file on disk: read whole without ever waiting, written whole.
#pragma once

#include <string>

enum class IniReadStatus { Read, Missing, Failed };

// Reads the whole regular file at `path` into `text`, keeping room for small edits so that
// they need no second copy. Missing means there is no such file (nor directory leading to
// it). Anything else that keeps it from being read is Failed, and so is anything that is not
// a regular file (a directory, a FIFO, a device), which is never waited on.
IniReadStatus ReadWholeFile(const std::string& path, std::string& text);

// Creates `path` and any missing parents with mode 0700 (on Windows with the access its parent
// passes on); true when it ends up a directory.
bool MakeDirectories(const std::string& path);

// Makes `text` the content of the settings file at `path`, writing through symbolic links to
// the file they lead to, and returns false, leaving the file as it was (hard links aside),
// when it cannot: something other than a regular file in its place, a file the user may
// not write, no room.
// The file is replaced atomically: the text goes to a new file beside it, reaches the disk,
// and is renamed over it, taking its permission bits (0600 for a new file) and, where this
// process may give them (root may), its owner and group. A file with more than one hard link
// is written in place instead, which keeps its links but is not atomic: a write that fails
// after it has begun (no room where the file system cannot reserve it first, a short write, an
// I/O error) returns false and may leave that file half written, and so may a write that is
// killed. A successful write also removes what earlier writes that were cut short left behind,
// and never the new file of a write still running: on a POSIX system, writes at the same
// moment in any number of processes never make each other fail, and the last to rename wins.
// On Windows a file that is read-only, a link or open in another program is not written (the
// system replaces no open file), the new file takes the old one's hidden, system and archive
// marks, and its access is what the directory passes on.
bool WriteSettingsFile(const std::string& path, const std::string& text);
