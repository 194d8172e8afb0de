// The loop's bookkeeping: how deep messages are being handled, the modal spans, the hook.
#include "platform/loop.h"

#include "platform/application.h"

namespace {

// How deep the handling of messages is nested, and how many message boxes run their loop.
int handling = 0;
int modal = 0;
void (*end_of_message)() = nullptr;

}  // namespace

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

void JoinEndOfMessage(void (*send)()) { end_of_message = send; }

void EndOfMessage() {
  if (end_of_message) end_of_message();
}

MessageScope::MessageScope() { ++handling; }

MessageScope::~MessageScope() {
  if (--handling > 0) return;
  EndOfMessage();
}

// The box's own loop may repaint: what the handler drew so far comes first.
ModalScope::ModalScope() {
  EndOfMessage();
  ++modal;
}

ModalScope::~ModalScope() { --modal; }
