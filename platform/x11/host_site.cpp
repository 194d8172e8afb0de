// Forms inside a host's window: our child window, the host's size, its end and the signals.
#include "platform/x11/host_site.h"

// Fl_X::set_xid, which lets the toolkit take a window we made as a window of its own.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include <csignal>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/host.h"
#include "platform/loop.h"
#include "platform/x11/display.h"
#include "platform/x11/form_state.h"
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
bool IsHostWindow(unsigned long window) {
  Display* display = XDisplay();
  XWindowAttributes attributes{};
  XErrorTrap trap;
  return XGetWindowAttributes(display, window, &attributes) && attributes.c_class == InputOutput;
}

bool IsHostedWindow(Fl_Window* window) {
  auto* form_window = dynamic_cast<FormWindow*>(window);
  return form_window && form_window->Form().ParentWindow() != 0;
}

void TForm::SetParentWindow(unsigned long window) {
  native_->host = std::make_unique<HostSite>(*this, FormWindowOf(*window_), window);
}

unsigned long TForm::ParentWindow() const { return native_->host ? native_->host->Host() : 0; }

// The host's size changes and its end reach us as its structure events; a window that
// vanishes before we watch it is caught when the form is shown.
HostSite::HostSite(TForm& form, FormWindow& window, Window host)
    : form_(form), window_(window), host_(host) {
  {
    XErrorTrap trap;
    XSelectInput(XDisplay(), host_, StructureNotifyMask);
  }
  Fl::add_system_handler(SystemEvent, this);
  WatchSignals({SIGTERM, SIGINT, SIGHUP, kRestartSignal}, [this](int s) { Signalled(s); });
}

HostSite::~HostSite() {
  StopSignalHandler();
  Fl::remove_system_handler(SystemEvent);
  XErrorTrap trap;
  XSelectInput(XDisplay(), host_, NoEventMask);
}

bool HostSite::HostSize(int& width, int& height) const {
  XWindowAttributes attributes{};
  XErrorTrap trap;
  if (!XGetWindowAttributes(XDisplay(), host_, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
}

void HostSite::Show() {
  int width = 0, height = 0;
  if (!HostSize(width, height)) {
    form_.Close();
    return;
  }
  form_.SetBounds(0, 0, width, height);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = fl_xpixel(FltkColor(form_.Color()));
  attributes.colormap = fl_colormap;
  attributes.event_mask = ExposureMask;
  host_window = host_;
  if (!previous_handler) previous_handler = XSetErrorHandler(HostedError);
  Window xid = XCreateWindow(XDisplay(), host_, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 0, fl_visual->depth, InputOutput,
                             fl_visual->visual, CWBackPixel | CWBorderPixel | CWColormap |
                             CWEventMask, &attributes);
  Fl_X::set_xid(&window_, xid);
  hosted_window = xid;
  window_.set_visible();
  XMapWindow(XDisplay(), xid);
  form_.MarkActive();
}

void HostSite::Cover() {
  int width = 0, height = 0;
  if (!HostSize(width, height)) return;
  if (width != form_.Width() || height != form_.Height()) form_.SetBounds(0, 0, width, height);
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
  if (x_event.type == ConfigureNotify && self.form_.Visible()) {
    MessageScope scope;
    self.Cover();
  } else if (x_event.type == DestroyNotify) {
    MessageScope scope;
    Application.RunHandler([&self] { self.form_.Close(); });
  }
  return 1;
}

void HostSite::Signalled(int signal) {
  if (signal == kRestartSignal) {
    Restart();
  } else {
    form_.Close();
  }
}

void HostSite::Restart() {
  if (!form_.Visible()) return;
  XClearWindow(XDisplay(), fl_xid(&window_));
  form_.Deactivate();
  form_.MarkActive();
}
