// Window message numbers, the message record, and how a window-system event becomes one.
#pragma once

#include <cstdint>

class TForm;

// One message as the loop hands it to Application.OnMessage and then to its window.
struct TMsg {
  TForm* hwnd;
  std::uint32_t message;
  std::uint32_t wParam;
  std::int32_t lParam;
};

constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr std::uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr std::uint32_t WM_XBUTTONUP = 0x020C;
constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;

// Flags in the wParam of the mouse messages: the buttons and modifier keys held.
constexpr std::uint32_t MK_LBUTTON = 0x0001;
constexpr std::uint32_t MK_RBUTTON = 0x0002;
constexpr std::uint32_t MK_SHIFT = 0x0004;
constexpr std::uint32_t MK_CONTROL = 0x0008;
constexpr std::uint32_t MK_MBUTTON = 0x0010;

// One notch of the wheel in the high word of a wheel message's wParam.
constexpr int WHEEL_DELTA = 120;

// What the window system reported, in its own terms.
enum class EventKind {
  Move,        // the pointer moved within the window
  Enter,       // the pointer came into the window (also when the window appears under it)
  Leave,       // the pointer left the window
  ButtonDown,
  ButtonUp,
  Wheel,
  KeyDown,
  KeyUp,
  Close,       // the window manager's close button
  Other,
};

// An event description: everything the translation needs, read from the toolkit's state.
struct EventDescription {
  EventKind kind = EventKind::Other;
  int button = 0;          // as X numbers them: 1 left, 2 middle, 3 right, 8 and up extra
  unsigned key = 0;        // the key's X keysym (letters in lower case)
  bool alt = false;        // Alt held (or the key is Alt itself)
  bool shift = false;
  bool ctrl = false;
  bool left_held = false;  // buttons held as the event happens
  bool middle_held = false;
  bool right_held = false;
  int x = 0;               // pointer position in window coordinates
  int y = 0;
  int wheel_dx = 0;        // wheel steps: dx > 0 to the right, dy > 0 towards the user
  int wheel_dy = 0;
};

// x | y << 16, each taken as its low 16 bits, as mouse messages carry a position.
std::int32_t PackPoint(int x, int y);

// The virtual-key code of an X keysym: letters and digits as their upper-case characters,
// the named keys by their own codes; 0 for a key without one.
std::uint32_t VirtualKey(unsigned keysym);

// The message record for an event on `window`. Pure: no display is needed.
TMsg TranslateEvent(TForm* window, const EventDescription& event);
