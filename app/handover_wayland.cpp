// The Wayland saver runs the saver only: the dialog and hosted runs are the X11 program's.
#include "app/handover.h"

void HandOver(StartMode& start, char**) {
  if (start.mode == Mode::Dialog) {
    start = {Mode::Refused, 0, "this is the Wayland saver; the dialog is flitt_ss's"};
  }
}
