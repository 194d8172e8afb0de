// What the Wayland back end keeps for a form and its controls (platform-internal).
#pragma once

#include <cstdint>
#include <string>

class TForm;

// A control's widget: no surface of its own (only the saver's window is shown on Wayland), it
// keeps what the control sets, so that the forms that never show still hold their state (the
// dialog's spin edits hold the settings the saver reads).
struct NativeWidget {
  std::string caption;
  std::string text;  // an edit's
  bool visible = true;
  bool enabled = true;
};

// A form's window: the cover over every output while a form that holds the screen is shown;
// any other form is only marked shown.
struct NativeWindow {
  explicit NativeWindow(TForm& form) : form(form) {}

  TForm& form;
  NativeWidget widget;
  bool shown = false;
  bool covering = false;
  std::uintptr_t target = 0;  // this showing's drawing target
};

// A pen: the pixel value of its colour.
struct NativePen {
  std::uint32_t pixel = 0;
};
