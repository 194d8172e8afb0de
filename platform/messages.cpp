// Translates a window-system event description into the message record the program sees.
#include "platform/messages.h"

namespace {

// Bits of a key message's lParam: a repeat count of one, Alt held, key previously down and
// key being released.
constexpr std::uint32_t kKeyRepeatOne = 1;
constexpr std::uint32_t kKeyAltContext = 1u << 29;
constexpr std::uint32_t kKeyWasDown = 1u << 30;
constexpr std::uint32_t kKeyReleasing = 1u << 31;

// The first X button number of the extra (back, forward, ...) buttons.
constexpr int kFirstExtraButton = 8;

struct KeyCode {
  unsigned keysym;
  std::uint32_t vk;
};

// Named keys: X keysyms (as FLTK numbers them) to virtual-key codes.
constexpr KeyCode kNamedKeys[] = {
    {0xff08, 0x08},  // BackSpace
    {0xff09, 0x09},  // Tab
    {0xff0d, 0x0D},  // Return
    {0xff13, 0x13},  // Pause
    {0xff14, 0x91},  // Scroll_Lock
    {0xff1b, 0x1B},  // Escape
    {0xff50, 0x24},  // Home
    {0xff51, 0x25},  // Left
    {0xff52, 0x26},  // Up
    {0xff53, 0x27},  // Right
    {0xff54, 0x28},  // Down
    {0xff55, 0x21},  // Page_Up
    {0xff56, 0x22},  // Page_Down
    {0xff57, 0x23},  // End
    {0xff61, 0x2C},  // Print
    {0xff63, 0x2D},  // Insert
    {0xff67, 0x5D},  // Menu
    {0xff7f, 0x90},  // Num_Lock
    {0xff8d, 0x0D},  // KP_Enter
    {0xffaa, 0x6A},  // KP_Multiply
    {0xffab, 0x6B},  // KP_Add
    {0xffad, 0x6D},  // KP_Subtract
    {0xffae, 0x6E},  // KP_Decimal
    {0xffaf, 0x6F},  // KP_Divide
    {0xffe1, 0x10},  // Shift_L
    {0xffe2, 0x10},  // Shift_R
    {0xffe3, 0x11},  // Control_L
    {0xffe4, 0x11},  // Control_R
    {0xffe5, 0x14},  // Caps_Lock
    {0xffe7, 0x5B},  // Meta_L
    {0xffe8, 0x5C},  // Meta_R
    {0xffe9, 0x12},  // Alt_L
    {0xffea, 0x12},  // Alt_R
    {0xffeb, 0x5B},  // Super_L
    {0xffec, 0x5C},  // Super_R
    {0xffff, 0x2E},  // Delete
    {' ', 0x20},
    {';', 0xBA},
    {'=', 0xBB},
    {',', 0xBC},
    {'-', 0xBD},
    {'.', 0xBE},
    {'/', 0xBF},
    {'`', 0xC0},
    {'[', 0xDB},
    {'\\', 0xDC},
    {']', 0xDD},
    {'\'', 0xDE},
};

// Keypad digits and the function keys are ranges.
constexpr unsigned kKeypad0 = 0xffb0;
constexpr std::uint32_t kVkNumpad0 = 0x60;
constexpr unsigned kF1 = 0xffbe;
constexpr unsigned kFunctionKeys = 24;
constexpr std::uint32_t kVkF1 = 0x70;

std::uint32_t MouseFlags(const EventDescription& e) {
  std::uint32_t flags = 0;
  if (e.left_held) flags |= MK_LBUTTON;
  if (e.right_held) flags |= MK_RBUTTON;
  if (e.shift) flags |= MK_SHIFT;
  if (e.ctrl) flags |= MK_CONTROL;
  if (e.middle_held) flags |= MK_MBUTTON;
  return flags;
}

TMsg ButtonMessage(TForm* window, const EventDescription& e, bool down) {
  TMsg msg{window, WM_NULL, MouseFlags(e), PackPoint(e.x, e.y)};
  switch (e.button) {
    case 1: msg.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case 2: msg.message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    case 3: msg.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    default:
      if (e.button < kFirstExtraButton) return TMsg{window, WM_NULL, 0, 0};
      msg.message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
      msg.wParam |= static_cast<std::uint32_t>(e.button - kFirstExtraButton + 1) << 16;
  }
  return msg;
}

TMsg WheelMessage(TForm* window, const EventDescription& e) {
  bool horizontal = e.wheel_dx != 0;
  int delta = horizontal ? e.wheel_dx * WHEEL_DELTA : -e.wheel_dy * WHEEL_DELTA;
  std::uint32_t high = static_cast<std::uint32_t>(delta) & 0xFFFF;
  return TMsg{window, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, high << 16 | MouseFlags(e),
              PackPoint(e.x, e.y)};
}

TMsg KeyMessage(TForm* window, const EventDescription& e, bool down) {
  std::uint32_t message = down ? (e.alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                               : (e.alt ? WM_SYSKEYUP : WM_KEYUP);
  std::uint32_t bits = kKeyRepeatOne;
  if (e.alt) bits |= kKeyAltContext;
  if (!down) bits |= kKeyWasDown | kKeyReleasing;
  return TMsg{window, message, VirtualKey(e.key), static_cast<std::int32_t>(bits)};
}

}  // namespace

std::int32_t PackPoint(int x, int y) {
  std::uint32_t low = static_cast<std::uint32_t>(x) & 0xFFFF;
  std::uint32_t high = static_cast<std::uint32_t>(y) & 0xFFFF;
  return static_cast<std::int32_t>(high << 16 | low);
}

std::uint32_t VirtualKey(unsigned keysym) {
  if (keysym >= 'a' && keysym <= 'z') return keysym - 'a' + 'A';
  if (keysym >= 'A' && keysym <= 'Z') return keysym;
  if (keysym >= '0' && keysym <= '9') return keysym;
  if (keysym >= kKeypad0 && keysym <= kKeypad0 + 9) return kVkNumpad0 + (keysym - kKeypad0);
  if (keysym >= kF1 && keysym < kF1 + kFunctionKeys) return kVkF1 + (keysym - kF1);
  for (const KeyCode& k : kNamedKeys) {
    if (k.keysym == keysym) return k.vk;
  }
  return 0;
}

TMsg TranslateEvent(TForm* window, const EventDescription& event) {
  switch (event.kind) {
    case EventKind::Move:
    case EventKind::Enter:
      return TMsg{window, WM_MOUSEMOVE, MouseFlags(event), PackPoint(event.x, event.y)};
    case EventKind::Leave: return TMsg{window, WM_MOUSELEAVE, 0, 0};
    case EventKind::ButtonDown: return ButtonMessage(window, event, true);
    case EventKind::ButtonUp: return ButtonMessage(window, event, false);
    case EventKind::Wheel: return WheelMessage(window, event);
    case EventKind::KeyDown: return KeyMessage(window, event, true);
    case EventKind::KeyUp: return KeyMessage(window, event, false);
    case EventKind::Close: return TMsg{window, WM_CLOSE, 0, 0};
    case EventKind::Other: break;
  }
  return TMsg{window, WM_NULL, 0, 0};
}
