// Seats: the pointer's and the keyboard's events on our surfaces, made messages of their form.
#include "platform/wayland/seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/messages.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/sheet.h"

namespace {

// Pointer and keyboard releases (3); no later events are needed.
constexpr std::uint32_t kSeatVersion = 3;
// X numbers the buttons 1 left, 2 middle, 3 right, and the extra ones from 8.
constexpr int kFirstExtraButton = 8;

// One per bound seat, owned through a unique_ptr because its address is the data of its listeners:
// it must not move when the list of seats grows. `pointer` and `keyboard` are null while the seat
// lacks that capability.
struct Seat {
  std::uint32_t global = 0;
  wl_seat* seat = nullptr;
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  Sheet* under_pointer = nullptr;  // the sheet the pointer is over
  Sheet* keyboard_focus = nullptr;  // the sheet the keyboard's keys go to
  // From the latest enter; the compositor wants it with a cursor request, to match the request to
  // that enter.
  std::uint32_t enter_serial = 0;
  bool left = false, middle = false, right = false;  // buttons held
  std::vector<std::uint32_t> held_keys;  // held as the keyboard came to us, not yet released
};

// Shared by all seats, and looked at on every enter because a cursor set earlier does not carry
// over to a new enter.
bool pointer_hidden = false;

std::vector<std::unique_ptr<Seat>>& Seats() {
  static std::vector<std::unique_ptr<Seat>> seats;
  return seats;
}

// A null surface as the cursor shows none. Nothing is sent while the pointer is over no sheet;
// Enter calls this again when it comes over one.
void HideOver(Seat& seat) {
  if (pointer_hidden && seat.pointer && seat.under_pointer) {
    wl_pointer_set_cursor(seat.pointer, seat.enter_serial, nullptr, 0, 0);
  }
}

// Copies the buttons as they stand at the call, so Button updates them first: a left press already
// counts as held in its own ButtonDown.
EventDescription Described(const Seat& seat, EventKind kind) {
  EventDescription description;
  description.kind = kind;
  description.left_held = seat.left;
  description.middle_held = seat.middle;
  description.right_held = seat.right;
  return description;
}

// The pointer at (sx, sy) of its sheet, told to the program in layout coordinates.
void PointerAt(Seat& seat, EventKind kind, wl_fixed_t sx, wl_fixed_t sy) {
  // Null when the surface had no sheet, or when ForgetSheet cleared it before a leave came.
  if (!seat.under_pointer) return;
  const Rect& place = seat.under_pointer->Place();
  // Floor, not a bare cast, which would round towards zero: -0.25 gives -1, not 0. On a sheet at x
  // 1920, 10.75 becomes 1930.
  int x = place.x + static_cast<int>(std::floor(wl_fixed_to_double(sx)));
  int y = place.y + static_cast<int>(std::floor(wl_fixed_to_double(sy)));
  EventDescription description = Described(seat, kind);
  // The first position fixes the shift: if the program was told 960 and the pointer is first seen
  // at 1200, it is told 960 again, and 970 for 1210.
  Pointer().Seen(x, y, description.x, description.y);
  seat.under_pointer->Input(description);
}

void Enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t sx,
           wl_fixed_t sy) {
  auto& seat = *static_cast<Seat*>(data);
  // The sheet and the serial are set before the two calls below, which read them.
  seat.under_pointer = SheetOf(surface);
  seat.enter_serial = serial;
  HideOver(seat);
  PointerAt(seat, EventKind::Enter, sx, sy);
}

void Leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  static_cast<Seat*>(data)->under_pointer = nullptr;
}

void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t sx, wl_fixed_t sy) {
  PointerAt(*static_cast<Seat*>(data), EventKind::Move, sx, sy);
}

// BTN_SIDE becomes 8 and the code after it 9. The first three need their own cases, since Linux
// orders them left, right, middle. Other codes below BTN_SIDE give 0.
int XButton(std::uint32_t code) {
  switch (code) {
    case BTN_LEFT: return 1;
    case BTN_MIDDLE: return 2;
    case BTN_RIGHT: return 3;
    default: return code >= BTN_SIDE ? static_cast<int>(code - BTN_SIDE) + kFirstExtraButton : 0;
  }
}

void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t code,
            std::uint32_t state) {
  auto& seat = *static_cast<Seat*>(data);
  bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  // Kept up to date even when no sheet is under the pointer, so that a release arriving then does
  // not leave the button held in later events.
  if (code == BTN_LEFT) seat.left = pressed;
  if (code == BTN_MIDDLE) seat.middle = pressed;
  if (code == BTN_RIGHT) seat.right = pressed;
  if (!seat.under_pointer) return;
  EventDescription description =
      Described(seat, pressed ? EventKind::ButtonDown : EventKind::ButtonUp);
  description.button = XButton(code);
  int x = 0, y = 0;
  const Rect& place = seat.under_pointer->Place();
  Pointer().Tell(place.x, place.y, x, y);
  description.x = x;
  description.y = y;
  seat.under_pointer->Input(description);
}

void Axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
  auto& seat = *static_cast<Seat*>(data);
  // A zero value has no direction, and would otherwise count as a step of -1 below.
  if (!seat.under_pointer || value == 0) return;
  EventDescription description = Described(seat, EventKind::Wheel);
  // Only the sign is kept: 15.0 and 2.5 both give one step of 1, -15.0 gives -1.
  int step = value > 0 ? 1 : -1;
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) {
    description.wheel_dy = step;
  } else {
    description.wheel_dx = step;
  }
  seat.under_pointer->Input(description);
}

// Events of later versions than the one bound, never sent.
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisSteps(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

// The order is that of the protocol's events. AxisSteps stands twice because the last two events
// listed take the same arguments.
const wl_pointer_listener kPointerListener = {Enter,      Leave,    Motion,    Button,   Axis,
                                              Frame,      AxisSource, AxisStop, AxisSteps,
                                              AxisSteps};

// The keymap is not needed to know that a key went down or up.
void Keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }

void KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array* keys) {
  auto& seat = *static_cast<Seat*>(data);
  seat.keyboard_focus = SheetOf(surface);
  // Keys left from an earlier focus would otherwise swallow a release that belongs to this one.
  seat.held_keys.clear();
  const auto* key = static_cast<const std::uint32_t*>(keys->data);
  // The array's size is in bytes: 8 bytes are two keys.
  for (std::size_t i = 0; i < keys->size / sizeof *key; ++i) seat.held_keys.push_back(key[i]);
}

void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  static_cast<Seat*>(data)->keyboard_focus = nullptr;
}

// The release of a key held as the keyboard came to us (the Enter that started the program)
// is not the user's doing here.
void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
         std::uint32_t state) {
  auto& seat = *static_cast<Seat*>(data);
  bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  // A listed key is dropped at its first event, whichever it is. A release ends there; a press
  // goes on as a KeyDown, and its later release is told as usual.
  auto held = std::find(seat.held_keys.begin(), seat.held_keys.end(), key);
  if (held != seat.held_keys.end()) {
    seat.held_keys.erase(held);
    if (!pressed) return;
  }
  if (seat.keyboard_focus) seat.keyboard_focus->Input(Described(seat, pressed ? EventKind::KeyDown : EventKind::KeyUp));
}

void Modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
               std::uint32_t) {}

const wl_keyboard_listener kKeyboardListener = {Keymap, KeyboardEnter, KeyboardLeave, Key,
                                                Modifiers, RepeatInfo};

// Does nothing without a pointer, so both Capabilities and RemoveSeat can call it. The sheet is
// cleared here because a released pointer sends no leave.
void ReleasePointer(Seat& seat) {
  if (!seat.pointer) return;
  wl_pointer_release(seat.pointer);
  seat.pointer = nullptr;
  seat.under_pointer = nullptr;
}

void ReleaseKeyboard(Seat& seat) {
  if (!seat.keyboard) return;
  wl_keyboard_release(seat.keyboard);
  seat.keyboard = nullptr;
  seat.keyboard_focus = nullptr;
}

// Each event gives the seat's whole set of capabilities, not a change. A device already held is
// therefore kept, not asked for twice, and a missing bit releases it.
void Capabilities(void* data, wl_seat* wl_seat, std::uint32_t capabilities) {
  auto& seat = *static_cast<Seat*>(data);
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !seat.pointer) {
    seat.pointer = wl_seat_get_pointer(wl_seat);
    wl_pointer_add_listener(seat.pointer, &kPointerListener, &seat);
  } else if (!(capabilities & WL_SEAT_CAPABILITY_POINTER)) {
    ReleasePointer(seat);
  }
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !seat.keyboard) {
    seat.keyboard = wl_seat_get_keyboard(wl_seat);
    wl_keyboard_add_listener(seat.keyboard, &kKeyboardListener, &seat);
  } else if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
    ReleaseKeyboard(seat);
  }
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {Capabilities, SeatName};

}  // namespace

void AddSeat(wl_registry* registry, std::uint32_t global, std::uint32_t version) {
  auto seat = std::make_unique<Seat>();
  seat->global = global;
  // Binding above the announced version is a protocol error, hence the smaller of the two: 8 binds
  // 3, 2 binds 2.
  seat->seat = static_cast<wl_seat*>(
      wl_registry_bind(registry, global, &wl_seat_interface, std::min(version, kSeatVersion)));
  wl_seat_add_listener(seat->seat, &kSeatListener, seat.get());
  // Moving the unique_ptr leaves the Seat where it is, so the address given to the listener stays
  // valid.
  Seats().push_back(std::move(seat));
}

// The seat is out of the list but still owned here while its devices are released, before the
// wl_seat itself; the Seat is freed on return.
bool RemoveSeat(std::uint32_t global) {
  std::unique_ptr<Seat> seat = TakeGlobal(Seats(), global);
  if (!seat) return false;
  ReleasePointer(*seat);
  ReleaseKeyboard(*seat);
  wl_seat_release(seat->seat);
  return true;
}

// False until a seat's capabilities have been dispatched, and again once its pointer is withdrawn,
// which ends the wait for a first position.
bool AnyPointer() {
  return std::any_of(Seats().begin(), Seats().end(),
                     [](const auto& seat) { return seat->pointer != nullptr; });
}

// One place for all seats: with two pointers, the last to move sets it.
PointerPlace& Pointer() {
  static PointerPlace place;
  return place;
}

void HidePointer(bool hidden) {
  // Set before the loop, since HideOver reads it. With false the loop sends nothing.
  pointer_hidden = hidden;
  for (auto& seat : Seats()) HideOver(*seat);
}

// Called as a sheet is destroyed. Without it the next button or key event would reach a freed
// sheet; with null here, the handlers drop such events until a new enter.
void ForgetSheet(const Sheet* sheet) {
  for (auto& seat : Seats()) {
    if (seat->under_pointer == sheet) seat->under_pointer = nullptr;
    if (seat->keyboard_focus == sheet) seat->keyboard_focus = nullptr;
  }
}
