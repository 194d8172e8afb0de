// The message loop's rules, shared by the event dispatcher, forms, timers and the message box
// (platform-internal).
#pragma once

#include "platform/component.h"
#include "platform/messages.h"

class TForm;

// Fires an event through a copy, so the handler may reassign the event it runs from.
inline void Fire(const TNotifyEvent& event, TObject* sender) {
  TNotifyEvent handler = event;
  if (handler) handler(sender);
}

// What a form asks of the application, so that the forms need not include it: forget a form
// going away (as the main form too, and the messages posted to it)...
void FormGone(TForm* form);
// ...and, for a form closing, end the run when it is the main form (true), or not (false).
bool CloseEndsRun(const TForm* form);
// A form going away is no longer the active one nor in the order of activation.
void ForgetActivation(TForm* form);

// Routes every window-system event through the dispatcher (installed once, by Application).
void InstallEventDispatch();

// When the loop delivers the next posted message: the first of a queue, the next one (after
// the window-system events already read, so the two take turns), or once more after a pause
// while none can be delivered (a message box is open).
enum class PostedTurn { First, Next, Recheck };
// Has the back end's loop call deliver(app) at that turn.
void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* app);

// Whether a message may be handed to the program now: the application has not been told to
// terminate, no message is being handled already, and no message box runs its own loop.
bool LoopCanDeliver();

// Whether a message is being handled now: lines drawn then wait for its end to be sent.
bool HandlingMessage();

// Passes the message to Application.OnMessage (through a copy, so the hook may replace
// itself); true when the hook set Handled. An exception escaping the hook is shown.
bool PassHook(TMsg& msg);

// The span in which one message is handled; when the outermost one ends, the lines the
// canvases gathered are drawn, and the loop sends the requests before it waits again.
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
