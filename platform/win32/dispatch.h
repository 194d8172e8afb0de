// The loop's handling of one queued message (platform-internal).
#pragma once

#include "platform/win32/win.h"

// A message for one of our forms passes Application.OnMessage first, then goes to its window
// (the dialog's keys first to the dialog navigation) unless the hook handled it.
void DispatchQueued(MSG& msg);
