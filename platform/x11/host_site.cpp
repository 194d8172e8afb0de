// Forms inside a host's window: our child window, the host's size, and the end of either.
#include "platform/x11/host_site.h"

// Fl_X::set_xid, which lets the toolkit take a window we made as a window of its own.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/backend.h"
#include "platform/x11/display.h"
#include "platform/x11/form_window.h"
#include "platform/x11/look.h"
#include "platform/x11/xwindow.h"

// A root window is any screen's: it is its own root.
HostWindowCheck backend::CheckHostWindow(NativeWindowId window) {
  Display* display = XDisplay();
  XWindowAttributes attributes{};
  bool exists = false;
  {
    XErrorTrap trap;
    exists = XGetWindowAttributes(display, window, &attributes) != 0;
  }
  if (!exists) return HostWindowCheck::NoWindow;
  if (attributes.c_class == InputOnly) return HostWindowCheck::InputOnlyWindow;
  if (attributes.root == window) return HostWindowCheck::ScreenRoot;
  return HostWindowCheck::Usable;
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

// The host's size changes and its end reach us as its structure events, and the end of our
// window inside it as its substructure's (another client may destroy ours alone); a window
// that vanishes before we watch it is caught when the form is shown. Requests sent before the
// end reached us (making our window, drawing) fail on the host's window or ours, and are
// expected.
HostSite::HostSite(FormWindow& window, Window host) : window_(window), host_(host) {
  IgnoreErrorsAbout(host_);
  {
    XErrorTrap trap;
    XSelectInput(XDisplay(), host_, StructureNotifyMask | SubstructureNotifyMask);
  }
  Fl::add_system_handler(SystemEvent, this);
}

HostSite::~HostSite() {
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
  Window xid = XCreateWindow(XDisplay(), host_, form.Left(), form.Top(),
                             static_cast<unsigned>(form.Width()),
                             static_cast<unsigned>(form.Height()), 0, fl_visual->depth,
                             InputOutput, fl_visual->visual,
                             CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attributes);
  IgnoreErrorsAbout(xid);
  Fl_X::set_xid(&window_, xid);
  window_.set_visible();
  XMapWindow(XDisplay(), xid);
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
  if (x_event.type == ConfigureNotify && x_event.xconfigure.window == self.host_) {
    FormEvents::HostResized(self.window_.Form());
  } else if (x_event.type == DestroyNotify && x_event.xdestroywindow.window == self.host_) {
    FormEvents::HostGone(self.window_.Form());
  } else if (x_event.type == DestroyNotify &&
             x_event.xdestroywindow.window == fl_xid(&self.window_)) {
    FormEvents::Destroyed(self.window_.Form());
  }
  return 1;
}
