// What a control's window hears from its holder: the notifications Win32 sends to a control's
// parent window, passed on to the control (platform-internal).
#pragma once

#include "platform/win32/win.h"

// A control's back-end object answers the notifications about its window.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  // WM_COMMAND with this notification code (BN_CLICKED, EN_KILLFOCUS, ...); true if used.
  virtual bool Command(unsigned code);
  // WM_NOTIFY (an up-down's UDN_DELTAPOS, ...); true if used, with the answer in `result`.
  virtual bool Notify(const NMHDR& header, LRESULT& result);
  // WM_DRAWITEM for an owner-drawn control; true if drawn.
  virtual bool DrawItem(const DRAWITEMSTRUCT& item);
  // WM_CTLCOLORSTATIC / WM_CTLCOLOREDIT / WM_CTLCOLORBTN: sets the DC's colours and returns the
  // background brush, or null for the system's default.
  virtual HBRUSH ControlColour(HDC dc);
};

// Ties a sink to a control's window (null unties it); the window never owns the sink.
void SetSink(HWND window, ControlSink* sink);
ControlSink* SinkOf(HWND window);

// The part of the window procedure of every holder of controls (a form, a panel): hands the
// notifications above to the sink of the child they concern. True when the message was one of
// them and a sink used it, with the answer in `result`.
bool RelayToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The buttons that Enter and Escape press anywhere in a form (the form's default and cancel
// buttons), kept on the form's window: the button's root window.
enum class ButtonRole { Default, Cancel };
void SetButtonRole(HWND button, ButtonRole role, bool has_role);
// The enabled button of the form holding `window` that has the role, or null.
HWND ButtonWithRole(HWND window, ButtonRole role);
