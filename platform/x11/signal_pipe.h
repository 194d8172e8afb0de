// Signals handled as messages of the loop, not in the signal handler (platform-internal).
#pragma once

#include <functional>
#include <initializer_list>

// From now on each of `signals` is caught: its handler only writes the signal's number to a
// pipe that the loop watches, and the loop then runs `handler` with it, as a message, outside
// any other handler. One watch per process; a later call replaces the handler.
void WatchSignals(std::initializer_list<int> signals, std::function<void(int)> handler);

// The signals stay caught, but are dropped from now on.
void StopSignalHandler();
