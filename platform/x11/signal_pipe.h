// Signals as messages of the toolkit's loop (platform-internal).
#pragma once

#include <functional>
#include <initializer_list>

// WatchSignals (platform/posix/signal_pipe.h), with the pipe watched by the toolkit's loop.
void WatchSignalsInLoop(std::initializer_list<int> signals, std::function<void(int)> handler);
