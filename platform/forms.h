// TForm: a top-level window with its border, place, state, canvas and form events.
#pragma once

#include <map>
#include <string>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/native.h"

enum TBorderStyle { bsNone, bsDialog, bsSizeable };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poScreenCenter };

// A form's window is created (hidden) with the form, so controls can be put on it. Showing a
// form fires OnShow, maps the window, gives it the keyboard focus (within it, to the first
// control in tab order, on every showing) and fires OnActivate before Show returns; the
// window system activating it again later fires OnActivate again. Hiding fires OnHide first.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;

  // A hidden form fires OnShow before its window maps, then becomes active (OnActivate)
  // before this returns; a visible one is raised. Either way it ends up in front.
  void Show();
  // Fires OnHide and hides the window; nothing when hidden already.
  void Hide();
  // Ends the application when this is its main form, else hides the form.
  void Close();
  // Raises the visible form above the others and activates it.
  void BringToFront();
  // Shown and not hidden since (an iconified form stays visible).
  bool Visible() const override;
  // True shows and activates a hidden form (a visible one stays where it is); false hides.
  void SetVisible(bool visible) override;
  // The form that the window system (or Show) activated last, while it stays active.
  bool Active() const;

  // Puts the form, from its next showing on, inside a window that another program owns
  // (a screen locker's, a preview pane's): maximised it covers that window, and it never
  // takes input, grabs, focus, a place on top or the cursor. The host ends the run.
  void SetParentWindow(NativeWindowId window);
  // The host's window; 0 for a form of its own on the screen.
  NativeWindowId ParentWindow() const { return host_; }
  // Makes another program's window (the one that asked for the dialog) the owner of the
  // form's window from its next showing on: the form is modal to it. While the form is shown
  // it stays above its owner, which takes no input where the window system lets one program
  // hold another's window; the owner has its input back as the form hides, however it hides,
  // and its destruction closes the form as the close button would (FormEvents::OwnerGone).
  void SetOwnerWindow(NativeWindowId window) { owner_ = window; }
  NativeWindowId OwnerWindow() const { return owner_; }

  TWindowState WindowState() const { return window_state_; }
  // Maximised, the form covers the whole screen from 0,0 (every monitor); its client size
  // and its place on the screen are final when this returns.
  void SetWindowState(TWindowState state);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle style) { form_style_ = style; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // Whether the window manager offers its close button (biSystemMenu).
  bool HasSystemMenu() const { return system_menu_; }
  // A borderless stay-on-top form holds the screen while shown: no window manager handles
  // its window, which takes the input and stays above every other top-level window.
  bool HoldsScreen() const { return form_style_ == fsStayOnTop && border_style_ == bsNone; }
  // The name its window shows to the window system (what task switchers and window lists
  // show), set as it is shown: the form's Caption, or, for a form that holds the screen, whose
  // caption is never seen, the application's Title.
  std::string WindowName() const;

  TCanvas& Canvas() { return canvas_; }

  // Layouts bind events by handler name: a form registers its handlers, then loads its
  // layout, whose `OnShow = FormShow` lines are resolved through FindHandler.
  void RegisterHandler(const std::string& name, TNotifyEvent handler);
  TNotifyEvent FindHandler(const std::string& name) const override;

  // Left, Top, ClientWidth, ClientHeight, Caption, BorderStyle, BorderIcons, Color, FormStyle,
  // Position, WindowState, Font.*, OnCreate, OnShow, OnHide, OnActivate and TControl's.
  void SetProperty(const std::string& name, const TPropertyValue& value) override;

  // The form's window, to the back end.
  NativeWindow& Window() const { return *window_; }

 protected:
  // The layout's client size at the form's DPI, and its place while the form is hidden (a
  // shown form stays where it is); a maximised or hosted form keeps covering what it covers.
  void PlaceAsLaidOut() override;

 private:
  friend struct FormEvents;

  void ShowWindow();
  void ShowHosted();
  void PlaceForShowing();
  void PlaceCentred();
  void CoverScreen();
  void CoverHost();
  void ApplyWindowState();
  // Gives the window the focus and makes the form the active one.
  void Activate();
  // Fires OnActivate unless the form is active already.
  void MarkActive();
  void Deactivate();
  void ActivateNext();

  NativeWindow* window_;
  TCanvas canvas_;
  std::map<std::string, TNotifyEvent> handlers_;
  TBorderStyle border_style_ = bsSizeable;
  TWindowState window_state_ = wsNormal;
  TFormStyle form_style_ = fsNormal;
  TPosition position_ = poDesigned;
  bool system_menu_ = true;
  NativeWindowId host_ = 0;
  NativeWindowId owner_ = 0;
  int normal_left_ = 0, normal_top_ = 0, normal_width_ = 0, normal_height_ = 0;
};
