// The X window of a form, for tests that look for it other than by name: a form that holds
// the screen is named after the application, not its caption.
#pragma once

#include <FL/x.H>

#include <string>

#include "platform/forms.h"
#include "platform/x11/handles.h"

namespace xt {

// The shown form's window id, as xdotool writes window ids.
inline std::string WindowOf(const TForm& form) { return std::to_string(fl_xid(&form.Window())); }

}  // namespace xt
