// The application object: its forms, the run, the hook, the message spans and errors.
#include "platform/application.h"

#include <algorithm>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/loop.h"
#include "platform/msgbox.h"

TApplication Application;

namespace {

constexpr const char* kUnknownError = "Unknown error";

// How deep the handling of messages is nested, and how many message boxes run their loop.
int handling = 0;
int modal = 0;

}  // namespace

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

void TApplication::ShowException(const std::exception& e) { ShowMessageBox(Title, e.what()); }

void TApplication::ShowUnknownException() { ShowException(Exception(kUnknownError)); }

void FormGone(TForm* form) { Application.FormDestroyed(form); }

bool CloseEndsRun(const TForm* form) {
  if (Application.MainForm() != form) return false;
  Application.Terminate();
  return true;
}

bool LoopCanDeliver() { return !Application.Terminated() && handling == 0 && modal == 0; }

bool HandlingMessage() { return handling > 0; }

bool PassHook(TMsg& msg) {
  // A copy: the hook may replace OnMessage while it runs (the saver's does, as it closes).
  TMessageEvent hook = Application.OnMessage;
  if (!hook) return false;
  bool handled = false;
  Application.RunHandler([&] { hook(msg, handled); });
  return handled;
}

MessageScope::MessageScope() { ++handling; }

MessageScope::~MessageScope() {
  if (--handling > 0) return;
  TCanvas::SendAll();
}

// The box's own loop may repaint: what the handler drew so far comes first.
ModalScope::ModalScope() {
  TCanvas::SendAll();
  ++modal;
}

ModalScope::~ModalScope() { --modal; }

void TApplication::PostMessage(TForm* target, std::uint32_t message, std::uint32_t wParam,
                               std::int32_t lParam) {
  posted_.push_back(TMsg{target, message, wParam, lParam});
  if (delivery_scheduled_) return;
  delivery_scheduled_ = true;
  SchedulePosted(PostedTurn::First, DeliverPosted, this);
}

// One message per call; the delivery stays scheduled until the queue is empty.
void TApplication::DeliverPosted(void* self) {
  auto& app = *static_cast<TApplication*>(self);
  if (app.posted_.empty()) {
    app.delivery_scheduled_ = false;
    return;
  }
  if (!LoopCanDeliver()) {
    SchedulePosted(PostedTurn::Recheck, DeliverPosted, self);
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
    SchedulePosted(PostedTurn::Next, DeliverPosted, self);
  }
}
