// The per-user lock by which a second copy of the program knows it is not the first
// (platform-internal).
#pragma once

#include <string>

// Where the lock file lives: in runtime_dir when that names an absolute directory of ours;
// otherwise in the private directory flitt_ss-<uid> under fallback_base, created with mode
// 0700. Empty when that directory is not a real directory, is not ours, or is open to others.
std::string InstanceLockPath(const char* runtime_dir, const std::string& fallback_base);

enum class LockResult { Taken, Held, Failed };

// Takes an exclusive flock(2) on the file at path through a new open file description, left
// open in fd for as long as the lock is to be held. Held: another description has it.
// Failed: the file could not be opened or locked.
LockResult TakeLock(const std::string& path, int& fd);
