// The seats' pointers and keyboards, their events made messages (platform-internal).
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "platform/wayland/pointer_place.h"

class Sheet;

// The registry's announcements of a seat and of its end (false when `global` is no seat).
void AddSeat(wl_registry* registry, std::uint32_t global, std::uint32_t version);
bool RemoveSeat(std::uint32_t global);

// Whether some seat has a pointer.
bool AnyPointer();

// Where the pointer was last seen over a surface of ours.
PointerPlace& Pointer();

// Hides the pointer over our surfaces from now on (it is hidden as it comes over one), or
// stops hiding it.
void HidePointer(bool hidden);

// The sheet is going: no pointer or keyboard of a seat is on it any longer.
void ForgetSheet(const Sheet* sheet);
