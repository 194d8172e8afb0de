# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers, their -posix variants:
# only those have std::thread, std::mutex and std::condition_variable, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FLITT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FLITT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FLITT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FLITT_MINGW_TRIPLE}-windres)

# Headers and libraries from the cross tree only; programs (cmake, wine) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${FLITT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ runtime, libgcc and winpthread linked in: the programs need no DLL of the compiler's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
