// One pass of the Wayland back end's loop (platform-internal).
#pragma once

#include <chrono>

// Commits what was drawn, sends the requests, waits for the compositor's events, a caught
// signal, the next timer or `deadline` (at once when it has passed), then dispatches the
// events, handles the signals and runs the timers that are due.
void WaitUntil(std::chrono::steady_clock::time_point deadline);
