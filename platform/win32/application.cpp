// The application object on Win32: the message loop, its hook and the posted messages.
#include "platform/application.h"

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/loop.h"
#include "platform/win32/dispatch.h"
#include "platform/win32/text.h"
#include "platform/win32/win.h"

namespace {

constexpr const wchar_t* kPostClass = L"flitt_ss.posted";
// Asks the posting window to deliver the next posted message.
constexpr UINT kDeliverNext = WM_APP + 1;
// How often posted messages that cannot be delivered yet (a message box is open) look again.
constexpr UINT_PTR kRecheckTimer = 1;
constexpr UINT kRecheckMilliseconds = 20;

// What the posting window's next turn delivers.
struct {
  void (*deliver)(void*) = nullptr;
  void* app = nullptr;
} posted_turn;

// The executable's name without its folder and extension: the message box's caption.
std::string ProgramName() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path);
  name = name.substr(name.find_last_of(L"\\/") + 1);
  return Utf8(name.substr(0, name.find_last_of(L'.')));
}

LRESULT CALLBACK PostingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bool recheck = message == WM_TIMER && wParam == kRecheckTimer;
  if (message != kDeliverNext && !recheck) return DefWindowProcW(window, message, wParam, lParam);
  if (recheck) KillTimer(window, kRecheckTimer);
  if (posted_turn.deliver) posted_turn.deliver(posted_turn.app);
  return 0;
}

// A message-only window: posted messages take their turns through it, between the queue's.
HWND PostingWindow() {
  static HWND window = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = PostingProcedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = kPostClass;
    RegisterClassExW(&type);
    return CreateWindowExW(0, kPostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           type.hInstance, nullptr);
  }();
  return window;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr), Title(ProgramName()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
}

// Lines a handler gathered are drawn before the loop waits.
void TApplication::HandleMessage() {
  TCanvas::SendAll();
  MSG msg;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got > 0) {
    DispatchQueued(msg);
  } else if (got == 0) {
    Terminate();
  }
}

void TApplication::ProcessMessages() {
  TCanvas::SendAll();
  MSG msg;
  while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      Terminate();
    } else {
      DispatchQueued(msg);
    }
  }
  TCanvas::SendAll();
}

// A handler may end the run from a message the system sends while the loop waits: the loop
// is woken to see it.
void TApplication::Terminate() {
  terminated_ = true;
  ::PostMessageW(PostingWindow(), WM_NULL, 0, 0);
}

// Turns are messages to the posting window, which go through the queue after those already
// in it; a recheck is a timer of that window.
void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* app) {
  posted_turn = {deliver, app};
  if (turn == PostedTurn::Recheck) {
    SetTimer(PostingWindow(), kRecheckTimer, kRecheckMilliseconds, nullptr);
  } else {
    ::PostMessageW(PostingWindow(), kDeliverNext, 0, 0);
  }
}
