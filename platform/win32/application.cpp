// The Win32 back end's loop: the message queue, the posted messages' turns and the timers.
#include <cmath>
#include <map>
#include <string>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/win32/dispatch.h"
#include "platform/win32/text.h"
#include "platform/win32/win.h"

namespace {

constexpr const wchar_t* kPostClass = L"flitt_ss.posted";
// Asks the posting window to deliver the next posted message.
constexpr UINT kDeliverNext = WM_APP + 1;
// Asks the posting window to fire the armed timer of that id (wParam), which is due sooner
// than a system timer can be.
constexpr UINT kTimerDue = WM_APP + 2;
// How often posted messages that cannot be delivered yet (a message box is open) look again.
constexpr UINT_PTR kRecheckTimer = 1;
constexpr UINT kRecheckMilliseconds = 20;
// The system timer's step the program asks for: a frame's 16.7 ms is then kept to a
// millisecond, where the default step of 15.6 ms would make it two steps.
constexpr UINT kTimerStepMilliseconds = 1;

// What the posting window's next turn delivers.
struct {
  void (*deliver)(void*) = nullptr;
  void* data = nullptr;
} posted_turn;

void TimerDue(UINT_PTR id);

LRESULT CALLBACK PostingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kTimerDue) {
    TimerDue(wParam);
    return 0;
  }
  bool recheck = message == WM_TIMER && wParam == kRecheckTimer;
  if (message != kDeliverNext && !recheck) return DefWindowProcW(window, message, wParam, lParam);
  if (recheck) KillTimer(window, kRecheckTimer);
  if (posted_turn.deliver) posted_turn.deliver(posted_turn.data);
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

// The armed timers by the id their ticks carry, with when they are due (in the system
// timer's milliseconds). Ticks are addressed to a hidden window of ours: a message box's loop
// would drop the ticks of a timer of the thread's own.
struct Expiry {
  void (*expired)(void*);
  void* data;
  DWORD due;
};
std::map<UINT_PTR, Expiry>& Armed() {
  static auto* armed = new std::map<UINT_PTR, Expiry>;
  return *armed;
}

HWND TimerWindow() {
  static HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  return window;
}

void Fire(UINT_PTR id) {
  auto found = Armed().find(id);
  if (found == Armed().end()) return;
  Expiry expiry = found->second;
  Armed().erase(found);
  expiry.expired(expiry.data);
}

void CALLBACK TimerExpired(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  Fire(id);
}

// A system timer waits at least USER_TIMER_MINIMUM (10 ms), so one due sooner is a posted
// message. A posted message comes before the input and the paints already waiting, where a
// timer's tick comes after them: those are handled first (a window just shown paints its
// background before the first tick draws on it). Not due yet, it waits as a system timer.
void TimerDue(UINT_PTR id) {
  auto found = Armed().find(id);
  if (found == Armed().end()) return;
  auto early = static_cast<LONG>(found->second.due - timeGetTime());
  if (early > 0) {
    SetTimer(TimerWindow(), id, static_cast<UINT>(early), TimerExpired);
    return;
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT)) {
    DispatchQueued(msg);
  }
  Fire(id);
}

// The executable's name without its folder and extension: the message box's caption.
std::string ExecutableName() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path);
  name = name.substr(name.find_last_of(L"\\/") + 1);
  return Utf8(name.substr(0, name.find_last_of(L'.')));
}

}  // namespace

namespace backend {

void StartApplication() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  timeBeginPeriod(kTimerStepMilliseconds);
}

std::string ProgramName() { return ExecutableName(); }

bool WaitForMessages() {
  MSG msg;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got > 0) DispatchQueued(msg);
  return got != 0;
}

void HandleArrivedMessages() {
  MSG msg;
  while (!Application.Terminated() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      Application.Terminate();
    } else {
      DispatchQueued(msg);
    }
  }
}

// GDI draws as it is asked.
void SendRequests() {}

// A handler may end the run from a message the system sends while the loop waits: the loop
// is woken to see it.
void WakeLoop() { ::PostMessageW(PostingWindow(), WM_NULL, 0, 0); }

// Turns are messages to the posting window, which go through the queue after those already
// in it; a recheck is a timer of that window.
void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* data) {
  posted_turn = {deliver, data};
  if (turn == PostedTurn::Recheck) {
    SetTimer(PostingWindow(), kRecheckTimer, kRecheckMilliseconds, nullptr);
  } else {
    ::PostMessageW(PostingWindow(), kDeliverNext, 0, 0);
  }
}

// The system never queues more than one tick of a timer, and rounds its interval up to its
// step (one millisecond, as StartApplication asks, or under Wine).
void ArmTimer(double seconds, void (*expired)(void*), void* data) {
  static UINT_PTR next_id = 1;
  UINT delay = seconds > 0 ? static_cast<UINT>(std::ceil(seconds * 1000)) : 0;
  UINT_PTR id = next_id++;
  Armed()[id] = {expired, data, timeGetTime() + delay};
  if (delay < USER_TIMER_MINIMUM) {
    ::PostMessageW(PostingWindow(), kTimerDue, id, 0);
  } else {
    SetTimer(TimerWindow(), id, delay, TimerExpired);
  }
}

void DisarmTimer(void (*expired)(void*), void* data) {
  for (auto it = Armed().begin(); it != Armed().end();) {
    if (it->second.expired == expired && it->second.data == data) {
      KillTimer(TimerWindow(), it->first);
      it = Armed().erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace backend
