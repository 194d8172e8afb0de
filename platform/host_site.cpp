// Forms inside a host's window: our child window, the host's size, its end and the signals.
#include "platform/host_site.h"

// Fl_X::set_xid, which lets the toolkit take a window we made as a window of its own.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include <csignal>

#include "platform/application.h"
#include "platform/display.h"
#include "platform/form_window.h"
#include "platform/forms.h"
#include "platform/host.h"
#include "platform/look.h"
#include "platform/loop.h"
#include "platform/signal_pipe.h"
#include "platform/xwindow.h"

namespace {

// The signal by which a host asks for a new start; SIGTERM, SIGINT and SIGHUP end the run.
constexpr int kRestartSignal = SIGUSR1;

}  // namespace

bool IsHostWindow(unsigned long window) {
  XWindowAttributes attributes{};
  XErrorTrap trap;
  return XGetWindowAttributes(XDisplay(), window, &attributes) &&
         attributes.c_class == InputOutput;
}

bool IsHostedWindow(Fl_Window* window) {
  auto* form_window = dynamic_cast<FormWindow*>(window);
  return form_window && form_window->Form().ParentWindow() != 0;
}

void TForm::SetParentWindow(unsigned long window) {
  host_ = std::make_unique<HostSite>(*this, *window_, window);
}

unsigned long TForm::ParentWindow() const { return host_ ? host_->Host() : 0; }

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
  Window xid = XCreateWindow(XDisplay(), host_, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 0, fl_visual->depth, InputOutput,
                             fl_visual->visual, CWBackPixel | CWBorderPixel | CWColormap |
                             CWEventMask, &attributes);
  Fl_X::set_xid(&window_, xid);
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
