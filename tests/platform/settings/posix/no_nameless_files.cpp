// LD_PRELOAD test aid: a file system that makes no nameless files. open() with O_TMPFILE fails
// with EOPNOTSUPP, as it does on NFS and other file systems without them, so that the settings
// store makes its new files the other way.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

extern "C" int open(const char* path, int flags, ...) {
  using OpenFn = int (*)(const char*, int, ...);
  const bool nameless = (flags & O_TMPFILE) == O_TMPFILE;
  mode_t mode = 0;
  if ((flags & O_CREAT) || nameless) {
    std::va_list rest;
    va_start(rest, flags);
    mode = static_cast<mode_t>(va_arg(rest, unsigned));
    va_end(rest);
  }
  if (nameless) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"))(path, flags, mode);
}
