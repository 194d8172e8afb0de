// Signals handled as messages of the loop, not in the signal handler (platform-internal).
#pragma once

#include <functional>
#include <initializer_list>

// From now on each of `signals` is caught: its handler only writes the signal's number to a
// pipe whose read end (SignalPipe) the back end's loop watches, and the loop then runs
// `handler` with it through HandleCaughtSignals, as a message, outside any other handler. One
// watch per process; a later call replaces the handler and adds its signals.
void WatchSignals(std::initializer_list<int> signals, std::function<void(int)> handler);

// The pipe's read end, for the loop to watch; -1 before the first watch.
int SignalPipe();

// Reads the signals the pipe holds and runs the handler with each one.
void HandleCaughtSignals();

// The watched signals get back the dispositions they had before the first watch (so one
// that was not caught ends the process again), and the handler is dropped.
void StopSignalHandler();
