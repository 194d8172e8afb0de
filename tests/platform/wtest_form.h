// A bare top-level window that plays a form for the Win32 controls' tests: it holds
// controls built from a layout, relays their notifications, answers the dialog's questions
// about its default and cancel buttons, and pumps messages the dialog way.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/control.h"
#include "platform/win32/win.h"

class TTestForm : public TWinControl {
 public:
  // Builds the named layout resource into a shown, focused window; every handler the layout
  // names counts its calls in Clicks().
  explicit TTestForm(const std::string& layout);
  ~TTestForm() override;

  NativeWidget* NativeGroup() const override { return Native(); }
  HWND Window() const;
  // BorderStyle, BorderIcons, ClientWidth, ClientHeight, Position, OnCreate and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;
  TNotifyEvent FindHandler(const std::string& name) const override;

  int Clicks(const std::string& handler) const;
  // What a handler runs besides counting.
  std::map<std::string, std::function<void()>> actions;

 private:
  std::map<std::string, int> clicks_;
};

namespace wt {

constexpr DWORD kPatienceMs = 5000;

// Handles messages, keys through IsDialogMessage, until none is waiting any more.
void Settle(HWND dialog);
// Handles messages until the condition holds or the patience runs out; whether it holds.
bool WaitFor(HWND dialog, const std::function<bool()>& condition);

// Real input, as the system queues it from the keyboard and the mouse.
void Key(WORD key, bool shift = false);
void KeyDown(WORD key);
void KeyUp(WORD key);
void Type(const std::string& text);
// Presses and releases a mouse button at a point of the window's client area.
enum class Button { Left, Right };
void Click(HWND window, int x, int y, Button button = Button::Left);

// The control whose window, or a window within it, has the keyboard focus.
bool HasFocus(const TControl& control);
// How many pixels of the window's client rectangle have the colour.
int CountColour(HWND window, int left, int top, int width, int height, COLORREF colour);
// The control's window's place within its holder.
RECT PlaceOf(const TControl& control);

}  // namespace wt
