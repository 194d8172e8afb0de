// Forms: what showing, hiding, closing and activation mean whatever the window system, the
// form's place, and the properties a layout gives a form.
#include "platform/forms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/loop.h"

namespace {

// Where and how large a form is until its layout says otherwise.
constexpr int kDefaultLeft = 0;
constexpr int kDefaultTop = 0;
constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;

constexpr std::pair<const char*, TBorderStyle> kBorderStyles[] = {
    {"bsNone", bsNone}, {"bsDialog", bsDialog}, {"bsSizeable", bsSizeable}};
constexpr std::pair<const char*, TFormStyle> kFormStyles[] = {
    {"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}};
constexpr std::pair<const char*, TPosition> kPositions[] = {
    {"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}};
constexpr std::pair<const char*, TWindowState> kWindowStates[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
constexpr const char* kBorderIcons[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};

bool HasSystemMenu(const TPropertyValue& value) {
  if (value.kind != TPropertyValue::Kind::Set) throw Exception("BorderIcons is not a set");
  for (const std::string& item : value.items) {
    if (std::find(std::begin(kBorderIcons), std::end(kBorderIcons), item) ==
        std::end(kBorderIcons)) {
      throw Exception("Unknown BorderIcons " + item);
    }
  }
  return std::find(value.items.begin(), value.items.end(), "biSystemMenu") != value.items.end();
}

// The form the window system (or Show) activated last, while it stays active.
TForm* active_form = nullptr;

// Forms in the order they were last activated, the most recent last: when the active form
// hides, the latest of the others still visible becomes active, as on the original platform.
// Never destroyed: forms that outlive Run are destroyed with the application object, after
// function-local statics made later would be gone.
std::vector<TForm*>& ActivationOrder() {
  static auto* order = new std::vector<TForm*>;
  return *order;
}

}  // namespace

void ForgetActivation(TForm* form) {
  auto& order = ActivationOrder();
  order.erase(std::remove(order.begin(), order.end(), form), order.end());
  if (active_form == form) active_form = nullptr;
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr),
      window_(backend::NewFormWindow(*this)),
      canvas_(*window_) {
  AttachWidget(backend::WindowWidget(*window_));
  SetBounds(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
  SetBorderStyle(border_style_);
  SetPixelsPerInch(backend::WindowDpi(*window_));
}

// The controls go while the window still holds them.
TForm::~TForm() {
  DestroyComponents();
  ForgetActivation(this);
  FormGone(this);
  DetachWidget();
  backend::DestroyFormWindow(window_);
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::SetVisible(bool visible) {
  if (visible) {
    ShowWindow();
  } else {
    Hide();
  }
}

void TForm::Close() {
  if (!CloseEndsRun(this)) Hide();
}

void TForm::Hide() {
  if (!Visible()) return;
  Fire(OnHide, this);
  bool was_active = Active();
  Deactivate();
  backend::HideFormWindow(*window_);
  if (was_active) ActivateNext();
}

bool TForm::Visible() const { return backend::FormWindowShown(*window_); }

void TForm::BringToFront() {
  if (!Visible()) return;
  backend::RaiseFormWindow(*window_);
  if (!Active()) Activate();  // Show has just activated it: no second focus request
}

// Becoming active fires OnActivate before Show returns; the focus then goes to the first
// control in tab order, on every showing.
void TForm::ShowWindow() {
  if (Visible()) return;
  Fire(OnShow, this);
  if (host_) {
    ShowHosted();
    return;
  }
  PlaceForShowing();
  backend::SetWidgetText(Native(), WindowName());
  backend::ShowFormWindow(*window_);
  Activate();
  SelectFirst();
  backend::KeepFormWindow(*window_);
}

// A hosted form takes the host's size and never the focus; a host gone already closes it.
void TForm::ShowHosted() {
  int width = 0, height = 0;
  if (!backend::HostClientSize(*window_, width, height)) {
    Close();
    return;
  }
  SetBounds(0, 0, width, height);
  backend::ShowInHost(*window_);
  MarkActive();
}

// A maximised form covers the screen; a centred one sits on the monitor holding the pointer,
// centred again at its new size when moving there took it to another DPI.
void TForm::PlaceForShowing() {
  if (window_state_ == wsMaximized) {
    CoverScreen();
  } else if (position_ == poScreenCenter) {
    int dpi = PixelsPerInch();
    PlaceCentred();
    if (PixelsPerInch() != dpi) PlaceCentred();
  }
}

void TForm::PlaceCentred() {
  int left = 0, top = 0;
  backend::CentredPlace(*window_, left, top);
  SetBounds(left, top, Width(), Height());
}

// Asking the window system for the screen's size once.
void TForm::CoverScreen() {
  int left = 0, top = 0, width = 0, height = 0;
  backend::ScreenRect(left, top, width, height);
  SetBounds(left, top, width, height);
}

void TForm::CoverHost() {
  int width = 0, height = 0;
  if (!backend::HostClientSize(*window_, width, height)) return;
  if (width != Width() || height != Height() || Left() != 0 || Top() != 0) {
    SetBounds(0, 0, width, height);
  }
}

// Placed and sized explicitly: some setups move a window that asks for 0,0 alone.
void TForm::ApplyWindowState() {
  if (host_) {
    if (window_state_ == wsMaximized) CoverHost();
    return;
  }
  if (window_state_ == wsMinimized) {
    if (Visible()) backend::MinimiseFormWindow(*window_);
    return;
  }
  if (Visible()) backend::RestoreFormWindow(*window_);
  if (window_state_ == wsMaximized) {
    CoverScreen();
  } else {
    SetBounds(normal_left_, normal_top_, normal_width_, normal_height_);
  }
  if (Visible()) backend::PlaceFormWindow(*window_);
}

void TForm::Activate() {
  if (!Visible()) return;
  if (!host_) backend::FocusFormWindow(*window_);
  MarkActive();
}

// Only a sizeable form lets the user resize it. The client area keeps its size.
void TForm::SetBorderStyle(TBorderStyle style) {
  border_style_ = style;
  if (host_) return;
  backend::SetFormBorder(*window_, border_style_, system_menu_);
  SetBounds(Left(), Top(), Width(), Height());
}

// The window becomes a child of the host's, which takes all the input.
void TForm::SetParentWindow(NativeWindowId window) {
  host_ = window;
  backend::PutInHost(*window_, window);
  SetBounds(0, 0, Width(), Height());
}

bool TForm::Active() const { return active_form == this; }

std::string TForm::WindowName() const { return HoldsScreen() ? Application.Title : Caption(); }

void TForm::SetWindowState(TWindowState state) {
  if (state == window_state_) return;
  if (window_state_ == wsNormal) {
    normal_left_ = Left();
    normal_top_ = Top();
    normal_width_ = Width();
    normal_height_ = Height();
  }
  window_state_ = state;
  ApplyWindowState();
}

void TForm::MarkActive() {
  if (active_form == this) return;
  active_form = this;
  auto& order = ActivationOrder();
  order.erase(std::remove(order.begin(), order.end(), this), order.end());
  order.push_back(this);
  Fire(OnActivate, this);
}

void TForm::Deactivate() {
  if (active_form == this) active_form = nullptr;
}

void TForm::ActivateNext() {
  const auto& order = ActivationOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (*it != this && (*it)->Visible()) {
      (*it)->Activate();
      return;
    }
  }
}

void TForm::PlaceAsLaidOut() {
  if (host_ || window_state_ == wsMaximized) return;
  const LayoutPlace& laid_out = LaidOut();
  bool shown = Visible();
  SetBounds(shown ? Left() : Scaled(laid_out.left), shown ? Top() : Scaled(laid_out.top),
            Scaled(laid_out.width), Scaled(laid_out.height));
}

void TForm::SetClientWidth(int width) { SetBounds(Left(), Top(), width, Height()); }

void TForm::SetClientHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TForm::RegisterHandler(const std::string& name, TNotifyEvent handler) {
  handlers_[name] = std::move(handler);
}

TNotifyEvent TForm::FindHandler(const std::string& name) const {
  auto found = handlers_.find(name);
  if (found != handlers_.end()) return found->second;
  return TWinControl::FindHandler(name);
}

void TForm::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "ClientWidth") {
    SetLayoutPlace("Width", value.AsInt());
  } else if (name == "ClientHeight") {
    SetLayoutPlace("Height", value.AsInt());
  } else if (name == "BorderStyle") {
    SetBorderStyle(IdentFromLayout(value, kBorderStyles, name));
  } else if (name == "BorderIcons") {
    system_menu_ = ::HasSystemMenu(value);
    SetBorderStyle(border_style_);
  } else if (name == "FormStyle") {
    SetFormStyle(IdentFromLayout(value, kFormStyles, name));
  } else if (name == "Position") {
    SetPosition(IdentFromLayout(value, kPositions, name));
  } else if (name == "WindowState") {
    SetWindowState(IdentFromLayout(value, kWindowStates, name));
  } else if (name == "OnCreate") {
    OnCreate = FindHandler(value.AsIdent());
  } else if (name == "OnShow") {
    OnShow = FindHandler(value.AsIdent());
  } else if (name == "OnHide") {
    OnHide = FindHandler(value.AsIdent());
  } else if (name == "OnActivate") {
    OnActivate = FindHandler(value.AsIdent());
  } else {
    TWinControl::SetProperty(name, value);
  }
}

void FormEvents::Activated(TForm& form, bool active) {
  MessageScope scope;
  Application.RunHandler([&form, active] {
    if (active) {
      form.MarkActive();
    } else {
      form.Deactivate();
    }
  });
}

void FormEvents::Clicked(TForm& form) {
  Application.RunHandler([&form] {
    if (!form.Active()) form.BringToFront();
  });
}

void FormEvents::CloseRequested(TForm& form) {
  MessageScope scope;
  Application.RunHandler([&form] { form.Close(); });
}

void FormEvents::OwnerGone(TForm& form) { CloseRequested(form); }

void FormEvents::ScreenChanged(TForm& form) {
  if (form.host_ || !form.Visible() || form.window_state_ != wsMaximized) return;
  MessageScope scope;
  form.ApplyWindowState();
}

void FormEvents::HostResized(TForm& form) {
  if (!form.Visible() || form.window_state_ != wsMaximized) return;
  MessageScope scope;
  form.CoverHost();
}

// Moved first, so that the window keeps to the monitor of the new DPI as it takes its size.
void FormEvents::DpiChanged(TForm& form, int dpi, int left, int top) {
  MessageScope scope;
  if (!form.host_ && form.window_state_ == wsNormal) {
    form.SetBounds(left, top, form.Width(), form.Height());
  }
  form.SetPixelsPerInch(dpi);
}

void FormEvents::HostGone(TForm& form) {
  MessageScope scope;
  Application.RunHandler([&form] { form.Hide(); });
  Application.Terminate();
}

void FormEvents::Destroyed(TForm& form) {
  MessageScope scope;
  Application.RunHandler([&form] {
    form.Hide();
    form.Close();
  });
}

// Oldest first, so that no form hidden hands the activation to one about to hide.
void FormEvents::EndRequested() {
  MessageScope scope;
  std::vector<TForm*> forms = ActivationOrder();
  for (TForm* form : forms) Application.RunHandler([form] { form->Hide(); });
  Application.Terminate();
}

void FormEvents::RestartRequested() {
  std::vector<TForm*> forms = ActivationOrder();
  for (TForm* form : forms) {
    if (form->host_ || form->HoldsScreen()) Restart(*form);
  }
}

void FormEvents::Restart(TForm& form) {
  if (!form.Visible()) return;
  MessageScope scope;
  backend::ClearFormWindow(*form.window_);
  Application.RunHandler([&form] {
    form.Deactivate();
    form.MarkActive();
  });
}
