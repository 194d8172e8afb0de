// What a form holds of the X11 back end besides its window (platform-internal).
#pragma once

#include <memory>

#include "platform/native.h"
#include "platform/x11/grabs.h"
#include "platform/x11/host_site.h"
#include "platform/x11/screen_follow.h"
#include "platform/x11/stay_on_top.h"

// The grabs of a form that holds the screen, its place above other windows, its cover of a
// changing screen, and the host's window it may be put in.
struct NativeFormState {
  GrabKeeper grabs;
  TopKeeper top;
  ScreenFollower follow;
  std::unique_ptr<HostSite> host;
  unsigned long owner = 0;  // another program's window the form's window is transient for
};
