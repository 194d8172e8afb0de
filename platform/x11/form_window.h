// The FLTK window under a form, and what the back end keeps for it (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include <bitset>
#include <memory>

#include "platform/x11/grabs.h"
#include "platform/x11/handles.h"
#include "platform/x11/raw_input.h"
#include "platform/x11/screen_follow.h"
#include "platform/x11/stay_on_top.h"

class HostSite;
class TForm;

// A single-buffered window, so the canvas draws on what is shown. Its paint passes the message
// hook; the window manager's close button closes the form; Escape left over by the controls
// does nothing (FLTK would close the window). It keeps the grabs of a form that holds the
// screen, the watch on the input that others' grabs would keep from it, its place above other
// windows, its cover of a changing screen, and the host's window it may be put in.
class FormWindow : public NativeWindow {
 public:
  FormWindow(TForm& form, int x, int y, int width, int height);
  ~FormWindow() override;
  TForm& Form() const { return form_; }
  // Whether the next show makes the window override-redirect, out of any window manager's
  // hands: it keeps the place and stacking the program gives it.
  void SetUnmanaged(bool unmanaged);

  void show() override;

  // Key presses by X key code since the window was last shown: a release belongs to the
  // window only when the window saw its press (a key held as the window appeared is not).
  void KeyPressed(unsigned code);
  // Whether the window saw the press of the key this releases; forgets that press.
  bool TakeRelease(unsigned code);

  GrabKeeper grabs;
  RawInputWatch raw;
  TopKeeper top;
  ScreenFollower follow;
  std::unique_ptr<HostSite> host;
  Window owner = 0;  // another program's window this one is transient for

 protected:
  void draw() override;

 private:
  static constexpr unsigned kKeyCodes = 256;  // X key codes are one byte

  TForm& form_;
  std::bitset<kKeyCodes> keys_down_;
  Fl_Color made_color_ = 0;  // the background the server paints
};

// Every form's window is one of these.
inline FormWindow& FormWindowOf(NativeWindow& window) { return static_cast<FormWindow&>(window); }
