// The application object: its forms, the message loop and hook, posted messages, errors.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/messages.h"

class TForm;

using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;

// Messages are handled one at a time on the one thread: window-system events, timer ticks and
// posted messages each pass OnMessage first (unless the window system sends them straight to
// a form, as activation), then reach their window unless the hook set Handled. An exception
// escaping a handler the loop runs is shown in a message box, and the loop goes on.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // The message box caption; the executable's name until the program sets one.
  std::string Title;
  TMessageEvent OnMessage;

  // Constructs a form owned by the application into `reference` and fires its OnCreate. The
  // first form created is the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    FormCreated(form);
  }

  // Shows the main form and handles messages until the application is told to terminate (the
  // main form closing); then hides the visible forms, firing their OnHide, and destroys them.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  TForm* MainForm() const { return main_form_; }

  // Waits for the next message and handles what has arrived.
  void HandleMessage();
  // Handles the messages already there, without waiting.
  void ProcessMessages();

  // Queues a message for target (which may be null); it passes OnMessage when its turn comes.
  // A WM_CLOSE that the hook leaves unhandled closes the target.
  void PostMessage(TForm* target, std::uint32_t message, std::uint32_t wParam,
                   std::int32_t lParam);

  // The message box: caption Title, the exception's message, an OK button. Modal: until it
  // is dismissed, only the box's own messages are handled.
  void ShowException(const std::exception& e);

  // Runs an event handler as the loop does: an exception escaping it is shown by
  // ShowException and goes no further. Every toolkit callback that fires a program event
  // (OnClick, OnChange, ...) runs it this way. A template, so that running the hook on
  // every tick wraps nothing on the heap.
  template <class Handler>
  void RunHandler(Handler&& handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      ShowException(e);
    } catch (...) {
      ShowUnknownException();
    }
  }

 private:
  friend void FormGone(TForm* form);

  void ShowUnknownException();

  void FormCreated(TForm* form);
  void FormDestroyed(TForm* form);
  void DestroyForms();
  static void DeliverPosted(void* self);

  std::vector<TForm*> forms_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  std::deque<TMsg> posted_;
  bool delivery_scheduled_ = false;
};

extern TApplication Application;
