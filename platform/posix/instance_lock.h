// The per-user, per-display lock by which a second copy of the program knows it is not the
// first, for every Unix back end (platform-internal).
#pragma once

#include <string>

// The lock file's name for an X display name: the host and display number, without the
// screen number (":0.1" and "unix:0" name the display ":0"); any byte other than a letter,
// a digit, '.', ':', '_' or '-' is written as %XX, so different displays get different names.
std::string InstanceLockName(const std::string& display);

// Where the lock file for the display lives: in runtime_dir when that names an absolute
// directory of ours; otherwise in the private directory flitt_ss-<uid> under fallback_base,
// created with mode 0700. Empty when that directory is not a real directory, is not ours, or
// is open to others.
std::string InstanceLockPath(const char* runtime_dir, const std::string& display,
                             const std::string& fallback_base);

enum class LockResult { Taken, Held, Failed };

// Takes an exclusive flock(2) on the file at path through a new open file description, left
// open in fd for as long as the lock is to be held. Held: another description has it.
// Failed: the file could not be opened or locked.
LockResult TakeLock(const std::string& path, int& fd);

// Whether another copy of the program holds the lock for this user and `display` (a display
// name as the window system's variable gives it). The first call takes the lock, which the
// process then holds for its whole life; later calls repeat that answer.
bool InstanceHeld(const std::string& display);
