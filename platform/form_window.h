// The FLTK window under a form (platform-internal).
#pragma once

#include <FL/Fl_Window.H>

class TForm;

// A single-buffered window, so the canvas draws on what is shown. Its paint passes the message
// hook; the window manager's close button closes the form; Escape left over by the controls
// does nothing (FLTK would close the window).
class FormWindow : public Fl_Window {
 public:
  FormWindow(TForm& form, int x, int y, int width, int height);
  TForm& Form() const { return form_; }

 protected:
  void draw() override;

 private:
  TForm& form_;
};
