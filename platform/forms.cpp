// Forms: what showing, closing and activation mean whatever the window system, and the
// properties a layout gives a form.
#include "platform/forms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/loop.h"

namespace {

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

bool TForm::Active() const { return active_form == this; }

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
    SetClientWidth(value.AsInt());
  } else if (name == "ClientHeight") {
    SetClientHeight(value.AsInt());
  } else if (name == "BorderStyle") {
    SetBorderStyle(IdentFromLayout(value, kBorderStyles, name));
  } else if (name == "BorderIcons") {
    system_menu_ = ::HasSystemMenu(value);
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

NativeWidget* TForm::NativeGroup() const { return Native(); }
