// Which of the program's executables runs a start (the X11 program, or the Wayland saver).
#pragma once

#include "app/mode.h"

// Called first, before any window system is used. The X11 program runs the Wayland saver in
// its place (exec, same arguments) for a saver start in a Wayland session whose compositor
// answers, and returns when it does not or cannot; the Wayland saver refuses every start but
// the saver's own, making `start` Refused.
void HandOver(StartMode& start, char** argv);
