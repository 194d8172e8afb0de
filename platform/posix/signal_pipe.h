// Signals handled as messages of the loop, not in the signal handler, for every Unix back end
// (platform-internal).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

// From now on each of `signals` is caught: its handler only writes the signal's number to a
// pipe, whose read end (SignalPipe) the back end's loop watches; when it is readable the loop
// calls HandleCaughtSignals, which runs `handler` with each signal, as a message, outside any
// other handler. Signals caught before the loop first handles them wait in the pipe. One watch
// per process: a later call adds its signals and, when it brings a handler, replaces it.
void WatchSignals(std::initializer_list<int> signals, std::function<void(int)> handler = nullptr);

// The pipe's read end; -1 before the first watch.
int SignalPipe();

// Runs the handler for each signal that has arrived, without waiting.
void HandleCaughtSignals();

// The signals that have arrived and not been handled, taken out of the pipe, in order.
std::vector<int> TakeCaughtSignals();
