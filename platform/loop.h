// What the message loop keeps: the message being handled, the modal spans, whether a message
// may be delivered, and what ends each message (platform-internal).
#pragma once

#include "platform/messages.h"

class TForm;

// What a form asks of the application, so that the forms need not include it: forget a form
// going away (as the main form too, and the messages posted to it)...
void FormGone(TForm* form);
// ...and, for a form closing, end the run when it is the main form (true), or not (false).
bool CloseEndsRun(const TForm* form);
// A form going away is no longer the active one nor in the order of activation.
void ForgetActivation(TForm* form);

// Whether a message may be handed to the program now: the application has not been told to
// terminate, no message is being handled already, and no message box runs its own loop.
bool LoopCanDeliver();

// Whether a message is being handled now: lines drawn then wait for its end to be sent.
bool HandlingMessage();

// Passes the message to Application.OnMessage (through a copy, so the hook may replace
// itself); true when the hook set Handled. An exception escaping the hook is shown.
bool PassHook(TMsg& msg);

// `send` runs whenever a message's handling ends, before the loop waits and before a message
// box runs its own loop: the canvas sends the lines it gathered. One sender; joining again
// is harmless.
void JoinEndOfMessage(void (*send)());
// Runs it now.
void EndOfMessage();

// The span in which one message is handled; when the outermost one ends, EndOfMessage runs,
// and the loop sends the requests before it waits again.
class MessageScope {
 public:
  MessageScope();
  ~MessageScope();
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
};

// The span in which the message box runs its own loop.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};
