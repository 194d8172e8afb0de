// The application object: its forms, the run, posted messages and errors.
#include "platform/application.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/forms.h"
#include "platform/loop.h"
#include "platform/services.h"

TApplication Application;

namespace {

constexpr const char* kUnknownError = "Unknown error";

}  // namespace

TApplication::TApplication() : TComponent(nullptr), Title(backend::ProgramName()) {
  backend::StartApplication();
}

// The forms' destructors reach this object's members, which must still be there.
TApplication::~TApplication() { DestroyComponents(); }

void TApplication::FormCreated(TForm* form) {
  forms_.push_back(form);
  if (!main_form_) main_form_ = form;
  RunHandler([form] { Fire(form->OnCreate, form); });
}

void TApplication::FormDestroyed(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (main_form_ == form) main_form_ = nullptr;
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                               [form](const TMsg& m) { return m.hwnd == form; }),
                posted_.end());
}

void TApplication::Run() {
  if (main_form_) {
    MessageScope scope;
    RunHandler([this] { main_form_->Show(); });
  }
  while (!terminated_) HandleMessage();
  DestroyForms();
  terminated_ = false;
}

void TApplication::DestroyForms() {
  std::vector<TForm*> forms = forms_;
  for (TForm* form : forms) {
    MessageScope scope;
    RunHandler([form] { form->Hide(); });
  }
  DestroyComponents();
}

// What a handler gathered is drawn before the loop waits.
void TApplication::HandleMessage() {
  EndOfMessage();
  if (!backend::WaitForMessages()) Terminate();
}

// Messages handled here are drawn and sent before this returns.
void TApplication::ProcessMessages() {
  EndOfMessage();
  backend::HandleArrivedMessages();
  EndOfMessage();
  backend::SendRequests();
}

// A handler may end the run from a message the system sends while the loop waits.
void TApplication::Terminate() {
  terminated_ = true;
  backend::WakeLoop();
}

void TApplication::ShowException(const std::exception& e) { ShowMessageBox(Title, e.what()); }

void TApplication::ShowUnknownException() { ShowException(Exception(kUnknownError)); }

void FormGone(TForm* form) { Application.FormDestroyed(form); }

bool CloseEndsRun(const TForm* form) {
  if (Application.MainForm() != form) return false;
  Application.Terminate();
  return true;
}

void TApplication::PostMessage(TForm* target, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) {
  posted_.push_back(TMsg{target, message, wParam, lParam});
  if (delivery_scheduled_) return;
  delivery_scheduled_ = true;
  backend::SchedulePosted(backend::PostedTurn::First, DeliverPosted, this);
}

// One message per call; the delivery stays scheduled until the queue is empty.
void TApplication::DeliverPosted(void* self) {
  auto& app = *static_cast<TApplication*>(self);
  if (app.posted_.empty()) {
    app.delivery_scheduled_ = false;
    return;
  }
  if (!LoopCanDeliver()) {
    backend::SchedulePosted(backend::PostedTurn::Recheck, DeliverPosted, self);
    return;
  }
  TMsg msg = app.posted_.front();
  app.posted_.pop_front();
  {
    MessageScope scope;
    if (!PassHook(msg) && msg.hwnd && msg.message == WM_CLOSE) {
      app.RunHandler([&msg] { msg.hwnd->Close(); });
    }
  }
  if (app.posted_.empty()) {
    app.delivery_scheduled_ = false;
  } else {
    backend::SchedulePosted(backend::PostedTurn::Next, DeliverPosted, self);
  }
}
