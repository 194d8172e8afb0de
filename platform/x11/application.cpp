// The X11 back end's loop: the toolkit's options, its waits, posted messages, timers, signals.
#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cerrno>

#include "platform/backend.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/signal_pipe.h"
#include "platform/x11/dispatch.h"
#include "platform/x11/xscreen.h"

namespace {

// A wait with nothing due: long enough never to end on its own.
constexpr double kForever = 1e20;
// After one posted message the next waits for the events already read, so events and
// posted messages take turns; a delay of 0 would deliver the whole queue before any event.
constexpr double kPostedTurn = 1e-6;
// How often posted messages that cannot be delivered yet (a message box is open) look again.
constexpr double kRecheckSeconds = 0.02;
// A timer that is due at once still waits for the events already read, so a slow handler
// cannot starve them.
constexpr double kLateTimerDelay = 1e-4;

// FLTK reads its options from its preferences files on the first Fl::option call, setting
// one included, and writes $HOME/.fltk/fltk.org/fltk.prefs as it does. Its record of having
// read them is private; an explicit instantiation may name a private member, so this one
// hands out its address.
unsigned char* ToolkitOptionsRead();
template <unsigned char* Flag>
struct ToolkitOptionsReadAccess {
  friend unsigned char* ToolkitOptionsRead() { return Flag; }
};
template struct ToolkitOptionsReadAccess<&Fl::options_read_>;

// Every option the toolkit has, set as the program needs it and whatever a user's or the
// system's preferences say: keyboard navigation and its focus mark; no text dragging, which
// an edit of the platform does not have (a click into selected text places the caret); no
// tooltips or file chooser, which the program never uses.
void SetToolkitOptions() {
  *ToolkitOptionsRead() = 1;
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, false);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, false);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
}

void SignalsArrived(int, void*) { HandleCaughtSignals(); }

}  // namespace

namespace backend {

void StartApplication() {
  SetToolkitOptions();
  InstallEventDispatch();
  WatchProgramSignals();
  if (SignalPipe() >= 0) Fl::add_fd(SignalPipe(), FL_READ, SignalsArrived);
}

std::string ProgramName() { return program_invocation_short_name; }

// The toolkit's wait sends every request before it waits, so each handled message's requests
// are sent once when it ends, with no flush (and no look for events) of our own on every tick.
bool WaitForMessages() {
  ForgetRootSize();
  Fl::wait(kForever);
  return true;
}

void HandleArrivedMessages() {
  ForgetRootSize();
  Fl::check();
}

void SendRequests() {
  if (fl_display) XFlush(fl_display);
}

// The toolkit's wait returns after each event it handles, and sees the run's end then.
void WakeLoop() {}

void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* data) {
  double delay = turn == PostedTurn::First ? 0.0 : turn == PostedTurn::Next ? kPostedTurn
                                                                            : kRecheckSeconds;
  Fl::add_timeout(delay, deliver, data);
}

void ArmTimer(double seconds, void (*expired)(void*), void* data) {
  Fl::add_timeout(std::max(seconds, kLateTimerDelay), expired, data);
}

void DisarmTimer(void (*expired)(void*), void* data) { Fl::remove_timeout(expired, data); }

}  // namespace backend
