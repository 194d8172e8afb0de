// Control windows that own their back-end objects, and the holder windows of composite
// controls and panels (platform-internal).
#pragma once

#include "platform/win32/relay.h"
#include "platform/win32/win.h"

class TWinControl;

// A sink that also sees the messages to its own window, ahead of the window's class.
class WindowSink : public ControlSink {
 public:
  // True when it handled the message, with the answer in `result`.
  virtual bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// Ties the sink to a window of a system class, in front of its procedure; the window owns
// it from then on and deletes it as the window is destroyed.
void Adopt(HWND window, WindowSink* sink);

// The window class of our holders: a window that holds control windows, hands their
// notifications to their sinks, passes the keyboard focus, its font and its enabled state
// on to them, and is a control parent, so that the dialog keys go through it in Z order.
// It takes the sink, made before the window, as Adopt does (deleting it if no window is made).
HWND MakeHolder(const TWinControl* parent, WindowSink* sink);
