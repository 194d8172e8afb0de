// The translation of window-system events into the message records the program tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/messages.h"

namespace {

// Each test builds event descriptions by hand, passes them to TranslateEvent and compares the
// resulting record with values written out in a table. The builder functions nest, so a row can
// start from a position and add a button, wheel steps or held state, and the parameterized test
// runs once for each row of the suites below it. Packing of coordinates and mapping of keysyms are
// also tested directly, without an event around them. The test code only compares the window
// pointer, so an address with no form behind it will do.
TForm* const kWindow = reinterpret_cast<TForm*>(0x1000);

struct Case {
  const char* name;
  EventDescription event;
  std::uint32_t message;
  std::uint32_t wParam;
  std::int32_t lParam;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name instead of
// a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

EventDescription Pointer(EventKind kind, int x, int y) {
  EventDescription e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

EventDescription Button(EventKind kind, int button, int x, int y) {
  EventDescription e = Pointer(kind, x, y);
  e.button = button;
  return e;
}

// The alt flag is the modifier's state and is independent of the keysym: the row for Alt itself
// sets both.
EventDescription Key(EventKind kind, unsigned keysym, bool alt) {
  EventDescription e;
  e.kind = kind;
  e.key = keysym;
  e.alt = alt;
  return e;
}

// A positive dy is a turn towards the user, which the message reports as a negative delta; a
// positive dx is a turn to the right and keeps its sign.
EventDescription Wheel(int dx, int dy, int x, int y) {
  EventDescription e = Pointer(EventKind::Wheel, x, y);
  e.wheel_dx = dx;
  e.wheel_dy = dy;
  return e;
}

// Takes the event by value and returns the changed copy, so it can wrap any of the other builders
// inside a table row.
EventDescription Held(EventDescription e, bool left, bool middle, bool right, bool shift,
                      bool ctrl) {
  e.left_held = left;
  e.middle_held = middle;
  e.right_held = right;
  e.shift = shift;
  e.ctrl = ctrl;
  return e;
}

constexpr std::int32_t kKeyDownBits = 1;
// Bit 29 is set while Alt is down; the low bits hold the repeat count, here 1.
constexpr std::int32_t kAltKeyDownBits = 1 | 1 << 29;
// A release also sets bit 31 and bit 30, for the transition and the key's earlier state. The value
// does not fit a signed literal, hence the cast from unsigned.
constexpr std::int32_t kKeyUpBits = static_cast<std::int32_t>(0xC0000001u);
constexpr std::int32_t kAltKeyUpBits = static_cast<std::int32_t>(0xE0000001u);

class TranslateEventTest : public testing::TestWithParam<Case> {};

TEST_P(TranslateEventTest, GivesTheProgramsMessageRecord) {
  const Case& c = GetParam();
  TMsg msg = TranslateEvent(kWindow, c.event);
  EXPECT_EQ(msg.hwnd, kWindow);
  EXPECT_EQ(msg.message, c.message);
  EXPECT_EQ(msg.wParam, c.wParam);
  EXPECT_EQ(msg.lParam, c.lParam);
}

// The position goes into lParam with x in the low half and y in the high half: 10 | 20 << 16 is
// 0x0014000A. A leave event carries 3,4 here, yet its message must hold no position.
INSTANTIATE_TEST_SUITE_P(
    Pointer, TranslateEventTest,
    testing::Values(
        Case{"move", Pointer(EventKind::Move, 10, 20), WM_MOUSEMOVE, 0, 10 | 20 << 16},
        Case{"move at origin", Pointer(EventKind::Move, 0, 0), WM_MOUSEMOVE, 0, 0},
        Case{"enter is a move", Pointer(EventKind::Enter, 3, 4), WM_MOUSEMOVE, 0, 3 | 4 << 16},
        Case{"leave", Pointer(EventKind::Leave, 3, 4), WM_MOUSELEAVE, 0, 0},
        Case{"move with left held and shift",
             Held(Pointer(EventKind::Move, 1, 2), true, false, false, true, false),
             WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 1 | 2 << 16},
        Case{"move with middle and right held and ctrl",
             Held(Pointer(EventKind::Move, 1, 2), false, true, true, false, true),
             WM_MOUSEMOVE, MK_MBUTTON | MK_RBUTTON | MK_CONTROL, 1 | 2 << 16}));

// The button picks the message while wParam's low half comes from the held flags alone: the left
// press sets left_held and expects MK_LBUTTON, the middle press sets none and expects 0. Buttons 8
// and 9 share one message and are told apart by 1 or 2 in the high half.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TranslateEventTest,
    testing::Values(
        Case{"left down", Held(Button(EventKind::ButtonDown, 1, 5, 6), true, false, false,
                               false, false),
             WM_LBUTTONDOWN, MK_LBUTTON, 5 | 6 << 16},
        Case{"left up", Button(EventKind::ButtonUp, 1, 5, 6), WM_LBUTTONUP, 0, 5 | 6 << 16},
        Case{"middle down", Button(EventKind::ButtonDown, 2, 7, 8), WM_MBUTTONDOWN, 0,
             7 | 8 << 16},
        Case{"middle up", Button(EventKind::ButtonUp, 2, 7, 8), WM_MBUTTONUP, 0, 7 | 8 << 16},
        Case{"right down", Button(EventKind::ButtonDown, 3, 9, 1), WM_RBUTTONDOWN, 0,
             9 | 1 << 16},
        Case{"right up", Button(EventKind::ButtonUp, 3, 9, 1), WM_RBUTTONUP, 0, 9 | 1 << 16},
        Case{"back button down", Button(EventKind::ButtonDown, 8, 1, 1), WM_XBUTTONDOWN,
             1u << 16, 1 | 1 << 16},
        Case{"forward button up", Button(EventKind::ButtonUp, 9, 1, 1), WM_XBUTTONUP,
             2u << 16, 1 | 1 << 16},
        Case{"wheel button number is no press", Button(EventKind::ButtonDown, 4, 1, 1),
             WM_NULL, 0, 0}));

// The signed delta sits in the high half of wParam. One step is 120, and -120 in 16 bits is 65536
// - 120 = 0xFF88.
INSTANTIATE_TEST_SUITE_P(
    Wheel, TranslateEventTest,
    testing::Values(
        Case{"wheel away from the user", Wheel(0, -1, 2, 3), WM_MOUSEWHEEL, 120u << 16,
             2 | 3 << 16},
        Case{"wheel towards the user", Wheel(0, 1, 2, 3), WM_MOUSEWHEEL, 0xFF88u << 16,
             2 | 3 << 16},
        Case{"wheel right", Wheel(1, 0, 2, 3), WM_MOUSEHWHEEL, 120u << 16, 2 | 3 << 16},
        Case{"wheel left", Wheel(-1, 0, 2, 3), WM_MOUSEHWHEEL, 0xFF88u << 16, 2 | 3 << 16}));

// Alt turns the plain key messages into the system ones, F10 without Alt stays a plain key here,
// and a keysym with no virtual key still gives a message, with code 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateEventTest,
    testing::Values(
        Case{"letter down", Key(EventKind::KeyDown, 'a', false), WM_KEYDOWN, 'A', kKeyDownBits},
        Case{"letter up", Key(EventKind::KeyUp, 'a', false), WM_KEYUP, 'A', kKeyUpBits},
        Case{"letter down with alt", Key(EventKind::KeyDown, 'b', true), WM_SYSKEYDOWN, 'B',
             kAltKeyDownBits},
        Case{"letter up with alt", Key(EventKind::KeyUp, 'b', true), WM_SYSKEYUP, 'B',
             kAltKeyUpBits},
        Case{"escape down", Key(EventKind::KeyDown, 0xff1b, false), WM_KEYDOWN, 0x1B,
             kKeyDownBits},
        Case{"alt itself down", Key(EventKind::KeyDown, 0xffe9, true), WM_SYSKEYDOWN, 0x12,
             kAltKeyDownBits},
        Case{"F10 up", Key(EventKind::KeyUp, 0xffc7, false), WM_KEYUP, 0x79, kKeyUpBits},
        Case{"key without a code", Key(EventKind::KeyDown, 0x1008ff13, false), WM_KEYDOWN, 0,
             kKeyDownBits}));

INSTANTIATE_TEST_SUITE_P(
    Window, TranslateEventTest,
    testing::Values(Case{"close button", EventDescription{EventKind::Close}, WM_CLOSE, 0, 0},
                    Case{"anything else", EventDescription{}, WM_NULL, 0, 0}));

struct PackCase {
  int x;
  int y;
  std::uint32_t packed;
};

// A position's halves are its coordinates' low 16 bits, read back as unsigned.
TEST(PackPointTest, HalvesAreLowSixteenBitsOfEachCoordinate) {
  // The later rows leave the 16-bit range: 65536 + 5 keeps only 5, -1 becomes 0xFFFF and -2
  // becomes 0xFFFE, without either half spilling into the other.
  const PackCase cases[] = {
      {0, 0, 0x00000000u},      {1, 2, 0x00020001u},          {1023, 767, 0x02FF03FFu},
      {32767, 1, 0x00017FFFu},  {32768, 40000, 0x9C408000u},  {65535, 65535, 0xFFFFFFFFu},
      {65536 + 5, 7, 0x00070005u}, {-1, 3, 0x0003FFFFu},      {3, -2, 0xFFFE0003u},
  };
  for (const PackCase& c : cases) {
    // Made unsigned first, so that the shift by 16 below brings in zeros and not copies of the
    // sign bit.
    std::uint32_t packed = static_cast<std::uint32_t>(PackPoint(c.x, c.y));
    EXPECT_EQ(packed, c.packed) << c.x << "," << c.y;
    EXPECT_EQ(packed & 0xFFFF, static_cast<std::uint32_t>(c.x) & 0xFFFF);
    EXPECT_EQ(packed >> 16, static_cast<std::uint32_t>(c.y) & 0xFFFF);
  }
}

TEST(TranslateEventTest, MoveBeyondSignedRangeKeepsUnsignedHalves) {
  TMsg msg = TranslateEvent(kWindow, Pointer(EventKind::Move, 40000, 33000));
  // 33000 is above 32767, so it sets the top bit and lParam is negative; the halves have to be
  // read through an unsigned value.
  auto bits = static_cast<std::uint32_t>(msg.lParam);
  EXPECT_EQ(bits & 0xFFFF, 40000u);
  EXPECT_EQ(bits >> 16, 33000u);
}

TEST(VirtualKeyTest, LettersDigitsAndNamedKeys) {
  struct KeyCase {
    unsigned keysym;
    std::uint32_t vk;
  };
  // Small and capital letters share the capital's code, and left and right modifiers share one
  // code as well. The last keysym has no virtual key and must give 0.
  const KeyCase cases[] = {
      {'a', 'A'},    {'z', 'Z'},    {'Q', 'Q'},    {'0', '0'},    {'9', '9'},
      {' ', 0x20},   {0xff0d, 0x0D}, {0xff09, 0x09}, {0xff08, 0x08}, {0xffff, 0x2E},
      {0xff51, 0x25}, {0xff54, 0x28}, {0xffbe, 0x70}, {0xffc9, 0x7B}, {0xffb0, 0x60},
      {0xffb9, 0x69}, {0xffe1, 0x10}, {0xffe4, 0x11}, {0xffea, 0x12}, {'-', 0xBD},
      {0x20ac, 0},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(VirtualKey(c.keysym), c.vk) << std::hex << c.keysym;
}

}  // namespace
