// Forms inside a host's window: our child window, the host's size, its end and the signals.
#include "platform/x11/host_site.h"

// Fl_X::set_xid, which lets the toolkit take a window we made as a window of its own.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include <csignal>

#include "platform/backend.h"
#include "platform/posix/signal_pipe.h"
#include "platform/x11/display.h"
#include "platform/x11/form_window.h"
#include "platform/x11/look.h"
#include "platform/x11/signal_pipe.h"
#include "platform/x11/xwindow.h"

namespace {

// The signal by which a host asks for a new start; SIGTERM, SIGINT and SIGHUP end the run.
constexpr int kRestartSignal = SIGUSR1;

// The host's window and ours inside it, while shown, and the error handler from before.
Window host_window = 0;
Window hosted_window = 0;
XErrorHandler previous_handler = nullptr;

// Requests sent before the host's destruction reached us (making our window, drawing) fail
// on the host's window or ours, which went with it; such errors are expected, and the end
// comes with the destruction's event. Any other error goes to the handler from before.
int HostedError(Display* display, XErrorEvent* error) {
  if (error->resourceid != 0 &&
      (error->resourceid == host_window || error->resourceid == hosted_window)) {
    return 0;
  }
  return previous_handler ? previous_handler(display, error) : 0;
}

}  // namespace

// The display is opened before the trap: opening it installs the toolkit's error handler,
// which the trap must find and put back, not Xlib's own, which ends the process.
bool backend::IsHostWindow(NativeWindowId window) {
  Display* display = XDisplay();
  XWindowAttributes attributes{};
  XErrorTrap trap;
  return XGetWindowAttributes(display, window, &attributes) && attributes.c_class == InputOutput;
}

void backend::PutInHost(NativeWindow& window, NativeWindowId host) {
  FormWindow& form_window = FormWindowOf(window);
  form_window.host = std::make_unique<HostSite>(form_window, host);
}

bool backend::HostClientSize(NativeWindow& window, int& width, int& height) {
  FormWindow& form_window = FormWindowOf(window);
  return form_window.host && form_window.host->Size(width, height);
}

void backend::ShowInHost(NativeWindow& window) { FormWindowOf(window).host->Show(); }

bool IsHostedWindow(Fl_Window* window) {
  auto* form_window = dynamic_cast<FormWindow*>(window);
  return form_window && form_window->host;
}

// The host's size changes and its end reach us as its structure events; a window that
// vanishes before we watch it is caught when the form is shown.
HostSite::HostSite(FormWindow& window, Window host) : window_(window), host_(host) {
  {
    XErrorTrap trap;
    XSelectInput(XDisplay(), host_, StructureNotifyMask);
  }
  Fl::add_system_handler(SystemEvent, this);
  WatchSignalsInLoop({SIGTERM, SIGINT, SIGHUP, kRestartSignal}, [this](int s) { Signalled(s); });
}

HostSite::~HostSite() {
  StopSignalHandler();
  Fl::remove_system_handler(SystemEvent);
  XErrorTrap trap;
  XSelectInput(XDisplay(), host_, NoEventMask);
}

bool HostSite::Size(int& width, int& height) const {
  XWindowAttributes attributes{};
  XErrorTrap trap;
  if (!XGetWindowAttributes(XDisplay(), host_, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

void HostSite::Show() {
  const TForm& form = window_.Form();
  XSetWindowAttributes attributes{};
  attributes.background_pixel = fl_xpixel(FltkColor(form.Color()));
  attributes.colormap = fl_colormap;
  attributes.event_mask = ExposureMask;
  host_window = host_;
  if (!previous_handler) previous_handler = XSetErrorHandler(HostedError);
  Window xid = XCreateWindow(XDisplay(), host_, form.Left(), form.Top(),
                             static_cast<unsigned>(form.Width()),
                             static_cast<unsigned>(form.Height()), 0, fl_visual->depth,
                             InputOutput, fl_visual->visual,
                             CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attributes);
  Fl_X::set_xid(&window_, xid);
  hosted_window = xid;
  window_.set_visible();
  XMapWindow(XDisplay(), xid);
}

void HostSite::Hide() {
  XErrorTrap trap;
  window_.hide();
  host_window = hosted_window = 0;
}

// Every event of the host's window is ours alone: the toolkit knows nothing of it.
int HostSite::SystemEvent(void* event, void* site) {
  auto& self = *static_cast<HostSite*>(site);
  const XEvent& x_event = *static_cast<const XEvent*>(event);
  if (x_event.xany.window != self.host_) return 0;
  if (x_event.type == ConfigureNotify) {
    FormEvents::HostResized(self.window_.Form());
  } else if (x_event.type == DestroyNotify) {
    FormEvents::HostGone(self.window_.Form());
  }
  return 1;
}

void HostSite::Signalled(int signal) {
  if (signal == kRestartSignal) {
    FormEvents::Restart(window_.Form());
  } else {
    window_.Form().Close();
  }
}
