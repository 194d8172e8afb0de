// A form's window put inside a window that another program owns (platform-internal).
#pragma once

#include <X11/Xlib.h>

class Fl_Window;
class FormWindow;

// Our window is a child of the host's that covers it and follows its size. It selects only
// exposures, so every key and pointer event stays with the host, and it takes no grab, no
// focus, no place on top and no cursor of its own. The host's window going ends the run, and
// so does ours going on its own (another client destroying it).
class HostSite {
 public:
  HostSite(FormWindow& window, Window host);
  ~HostSite();
  HostSite(const HostSite&) = delete;
  HostSite& operator=(const HostSite&) = delete;

  // The host window's size; false when it is gone.
  bool Size(int& width, int& height) const;
  // Creates and maps our window at the form's bounds.
  void Show();
  // Destroys our window, quietly when the host has taken it with its own.
  void Hide();

 private:
  static int SystemEvent(void* event, void* site);

  FormWindow& window_;
  Window host_;
};

// Whether the window is a form's that lives inside a host's window.
bool IsHostedWindow(Fl_Window* window);
