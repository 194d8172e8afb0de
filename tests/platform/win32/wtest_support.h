// Driving the Win32 loop from a test on a private Xvfb: settling, real keyboard and mouse
// input, focus, places and pixels.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/win32/win.h"

namespace wt {

constexpr DWORD kPatienceMs = 5000;

// Lets the loop handle all the input sent so far and what it caused, until the queue stays
// empty.
void Settle();
// Lets the loop run until the condition holds or the patience runs out; whether it holds.
bool WaitFor(const std::function<bool()>& condition);

// Real input, as the system queues it from the keyboard and the mouse.
void Key(WORD key, bool shift = false);
void KeyDown(WORD key);
void KeyUp(WORD key);
void Type(const std::string& text);
// Presses and releases a mouse button at a point of the window's client area.
enum class Button { Left, Right };
void Click(HWND window, int x, int y, Button button = Button::Left);
// Moves the pointer to a point of the window's client area and turns the wheel there by
// `delta` (WHEEL_DELTA a notch, away from the user positive).
void Wheel(HWND window, int x, int y, int delta);

// Sets system colours (COLOR_ index and colour) for the life of the object, then the old ones
// again: for this session of Wine's only, which ends with the test program.
class SystemColours {
 public:
  explicit SystemColours(const std::vector<std::pair<int, COLORREF>>& colours);
  ~SystemColours();
  SystemColours(const SystemColours&) = delete;
  SystemColours& operator=(const SystemColours&) = delete;

 private:
  std::vector<int> indices_;
  std::vector<COLORREF> old_;
};

// The system reports a high-contrast scheme to this program for the life of the object, as
// Windows does when the user chooses one; Wine never reports one, whatever its registry says.
// It stands in for the program's own import of SystemParametersInfoW meanwhile.
class HighContrastScheme {
 public:
  HighContrastScheme();
  ~HighContrastScheme();
  HighContrastScheme(const HighContrastScheme&) = delete;
  HighContrastScheme& operator=(const HighContrastScheme&) = delete;
};

// Whether the control's window, or a window within it, has the keyboard focus.
bool HasFocus(const TControl& control);
// How many pixels of the window's client rectangle have the colour.
int CountColour(HWND window, int left, int top, int width, int height, COLORREF colour);
// The control's window's place within its holder.
RECT PlaceOf(const TControl& control);

}  // namespace wt
