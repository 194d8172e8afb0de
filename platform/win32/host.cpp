// The window a host lends the program: any window of the desktop's.
#include "platform/host.h"

#include "platform/win32/win.h"

bool IsHostWindow(unsigned long window) {
  return IsWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window))) != FALSE;
}
