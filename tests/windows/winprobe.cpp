// A test aid for what xdotool cannot tell under Wine: a window's place as Windows sees it and
// whether it stays on top, the native windows within a window, the icon a message box shows,
// and being a host that lends the saver a window to draw in or to own its dialog.
// Not part of the program, it speaks Win32 directly: the program's own wrapper of <windows.h>
// takes away the WM_* names that this aid needs.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The size of the preview pane the Windows screen-saver settings lend a saver.
constexpr int kPreviewWidth = 152, kPreviewHeight = 112;
// How long the saver may take to start and show its window on a loaded machine.
constexpr DWORD kAppearDeadlineMs = 20000;
// How long a saver may go on after its host window was destroyed.
constexpr DWORD kEndDeadlineMs = 3000;
// How long the host waits for the test to let it go on.
constexpr DWORD kHoldDeadlineMs = 60000;
// How long a dialog may take to end once asked to: with no window manager, Wine waits 2 s for
// the withdrawal of each window it hides.
constexpr DWORD kDialogEndDeadlineMs = 10000;
// The system's error icon, IDI_ERROR (a narrow string in this aid's headers).
constexpr WORD kErrorIcon = 32513;
constexpr DWORD kPollMs = 20;

// What each mode's exit status says went wrong.
enum Status {
  kPassed = 0,
  kUsage = 1,
  kNoHostWindow = 2,
  kNotStarted = 3,
  kNoWindowInTime = 4,
  kEndedEarly = 5,
  kNeverReleased = 6,
  kStillRunning = 7,
};

// A window's text, asked of its own thread: GetWindowText does not ask another process's.
std::wstring Text(HWND window) {
  wchar_t text[256] = L"";
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, &length);
  return text;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// Handles the host window's messages while waiting, as a real host does: a child window of
// another process sends its parent messages that must be answered.
void Pump(DWORD ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Pumps until found() is true or the deadline passes; stops early when the process ends.
template <typename Found>
Status WaitFor(Found found, HANDLE process, DWORD deadline_ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < deadline_ms) {
    if (found()) return kPassed;
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return kEndedEarly;
    Pump(kPollMs);
  }
  return kNoWindowInTime;
}

// The left button presses the host's window has had.
int host_clicks = 0;

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) ++host_clicks;
  return DefWindowProcW(window, message, wParam, lParam);
}

// A grey window with that client size, at 100,100, shown: the screen-saver settings' stand-in.
HWND MakeHost(const wchar_t* caption, int width, int height) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = HostProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"winprobe_host";
  window_class.hbrBackground = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  RegisterClassW(&window_class);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, style, FALSE);
  HWND host = CreateWindowW(L"winprobe_host", caption, style, 100, 100, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, window_class.hInstance,
                            nullptr);
  if (host) ShowWindow(host, SW_SHOW);
  return host;
}

bool Start(std::wstring command_line, PROCESS_INFORMATION* process) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, process);
}

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

// The child windows of the host that the saver's process made.
std::vector<HWND> ChildrenOf(HWND host, DWORD process_id) {
  struct Search {
    DWORD process_id;
    std::vector<HWND> found;
  } search{process_id, {}};
  EnumChildWindows(
      host,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(child, &owner);
        if (owner == s->process_id) s->found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool PreviewSized(HWND child) {
  RECT rect;
  return IsWindowVisible(child) && GetWindowRect(child, &rect) &&
         rect.right - rect.left == kPreviewWidth && rect.bottom - rect.top == kPreviewHeight;
}

void ReportChildren(HWND host, DWORD process_id) {
  for (HWND child : ChildrenOf(host, process_id)) {
    RECT rect;
    GetWindowRect(child, &rect);
    std::printf("child of %ldx%ld, %s\n", rect.right - rect.left, rect.bottom - rect.top,
                IsWindowVisible(child) ? "visible" : "hidden");
  }
  std::fflush(stdout);
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits until the test creates the file that lets the host go on.
Status Hold(const std::wstring& release_file, HANDLE process) {
  const Status held = WaitFor([&] { return Exists(release_file); }, process, kHoldDeadlineMs);
  return held == kNoWindowInTime ? kNeverReleased : held;
}

// preview SCR SWITCH RELEASE_FILE: lends a 152 x 112 window to `SCR /p <HWND>` (SWITCH "/p:"
// joins them), waits for a visible child of that size from the saver, prints "shown", holds
// until RELEASE_FILE exists, destroys the window and waits for the saver to end.
int Preview(const std::wstring& scr, const std::wstring& switch_text,
            const std::wstring& release_file) {
  HWND host = MakeHost(L"Preview host", kPreviewWidth, kPreviewHeight);
  if (!host) return kNoHostWindow;
  const std::wstring handle = std::to_wstring(reinterpret_cast<UINT_PTR>(host));
  const std::wstring joiner = switch_text == L"/p:" ? L"" : L" ";
  PROCESS_INFORMATION saver{};
  if (!Start(L"\"" + scr + L"\" " + switch_text + joiner + handle, &saver)) return kNotStarted;
  auto shown = [&] {
    for (HWND child : ChildrenOf(host, saver.dwProcessId)) {
      if (PreviewSized(child)) return true;
    }
    return false;
  };
  Status status = WaitFor(shown, saver.hProcess, kAppearDeadlineMs);
  if (status != kPassed) {
    ReportChildren(host, saver.dwProcessId);
    return status;
  }
  Say("shown");
  status = Hold(release_file, saver.hProcess);
  if (status != kPassed) return status;
  // With no window manager, Wine takes 2 s to destroy a window of the host's own, waiting for
  // one to withdraw it: the saver's time counts from the window gone.
  const DWORD destroying = GetTickCount();
  DestroyWindow(host);
  const DWORD destroyed = GetTickCount();
  const DWORD end = WaitForSingleObject(saver.hProcess, kEndDeadlineMs);
  if (end != WAIT_OBJECT_0) {
    TerminateProcess(saver.hProcess, 1);
    return kStillRunning;
  }
  std::printf("ended after %lu ms (destroying the window took %lu ms)\n",
              GetTickCount() - destroyed, destroyed - destroying);
  return kPassed;
}

// A shown top-level window with that caption whose owner is OWNER.
HWND OwnedWindow(const wchar_t* caption, HWND owner) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, nullptr, caption))) {
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner) return window;
  }
  return nullptr;
}

// Posts WM_CLOSE to every top-level window of the process, as `taskkill /pid` does.
void CloseWindowsOf(DWORD process_id) {
  EnumWindows(
      [](HWND window, LPARAM id) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == static_cast<DWORD>(id)) PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
      },
      static_cast<LPARAM>(process_id));
}

// What `owner` does to end the dialog, once the test lets it go on: nothing (the test ends it
// with the keyboard or mouse), what the window's close button sends, what taskkill sends, a
// quit message to its thread, or destroying the owner's own window.
bool EndDialog(const std::wstring& how, HWND dialog, HWND host, DWORD process_id) {
  if (how == L"close") return PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  if (how == L"taskkill") {
    CloseWindowsOf(process_id);
    return true;
  }
  if (how == L"quit") {
    return PostThreadMessageW(GetWindowThreadProcessId(dialog, nullptr), WM_QUIT, 0, 0);
  }
  if (how == L"destroy") return DestroyWindow(host);
  return how == L"none";
}

// owner SCR CAPTION [HOW RELEASE_FILE]: starts `SCR /c:<HWND>` with a window of its own, waits
// for a shown window of that caption owned by it and prints "owned", then waits for the saver to
// end. With HOW, it says whether its window is enabled ("owned, owner enabled|disabled"),
// holds until RELEASE_FILE exists (HOW "none": not at all), ends the dialog HOW says, and
// once the saver has ended within 10 s prints "ended, owner enabled|disabled, N clicks": the
// left button presses its window had.
int Owner(const std::wstring& scr, const std::wstring& caption, const std::wstring& how = L"",
          const std::wstring& release_file = L"") {
  HWND host = MakeHost(L"Owner host", 200, 100);
  if (!host) return kNoHostWindow;
  const std::wstring handle = std::to_wstring(reinterpret_cast<UINT_PTR>(host));
  PROCESS_INFORMATION saver{};
  if (!Start(L"\"" + scr + L"\" /c:" + handle, &saver)) return kNotStarted;
  HWND dialog = nullptr;
  Status status = WaitFor([&] { return (dialog = OwnedWindow(caption.c_str(), host)); },
                          saver.hProcess, kAppearDeadlineMs);
  if (status != kPassed) return status;
  auto enabled = [host] { return IsWindowEnabled(host) ? "owner enabled" : "owner disabled"; };
  if (how.empty()) {
    Say("owned");
    // Nothing to look for: only the saver's end stops the wait early.
    const Status ended = WaitFor([] { return false; }, saver.hProcess, kHoldDeadlineMs);
    return ended == kEndedEarly ? kPassed : kStillRunning;
  }
  std::printf("owned, %s\n", enabled());
  std::fflush(stdout);
  if (how != L"none") {
    status = Hold(release_file, saver.hProcess);
    if (status != kPassed) return status;
    if (!EndDialog(how, dialog, host, saver.dwProcessId)) return kUsage;
  }
  const DWORD deadline = how == L"none" ? kHoldDeadlineMs : kDialogEndDeadlineMs;
  if (WaitFor([] { return false; }, saver.hProcess, deadline) != kEndedEarly) {
    TerminateProcess(saver.hProcess, 1);
    return kStillRunning;
  }
  std::printf("ended, %s, %d clicks\n", IsWindow(host) ? enabled() : "owner gone", host_clicks);
  std::fflush(stdout);
  return kPassed;
}

// The shown top-level window of that caption, once there is one.
HWND ShownWindow(const std::wstring& caption) {
  HWND window = nullptr;
  const DWORD start = GetTickCount();
  while (!(window = FindWindowW(nullptr, caption.c_str())) || !IsWindowVisible(window)) {
    if (GetTickCount() - start > kAppearDeadlineMs) return nullptr;
    Sleep(kPollMs);
  }
  return window;
}

// window CAPTION: prints the shown top-level window of that caption as "X Y W H TOPMOST", its
// outer rectangle on the screen and whether it stays on top (1 or 0).
int Window(const std::wstring& caption) {
  HWND window = ShownWindow(caption);
  if (!window) return kNoWindowInTime;
  RECT rect;
  GetWindowRect(window, &rect);
  const bool topmost = GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST;
  std::printf("%ld %ld %ld %ld %d\n", rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top, topmost ? 1 : 0);
  std::fflush(stdout);
  return kPassed;
}

// children CAPTION: prints the client size of the shown top-level window of that caption, then
// each window within it as "CLASS X Y W H FOCUSED TEXT", in its client coordinates.
int Children(const std::wstring& caption) {
  HWND window = ShownWindow(caption);
  if (!window) return kNoWindowInTime;
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
  RECT client;
  GetClientRect(window, &client);
  std::printf("client %ld %ld\n", client.right, client.bottom);
  struct Listing {
    HWND window, focus;
  } listing{window, thread.hwndFocus};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        const auto* l = reinterpret_cast<const Listing*>(data);
        wchar_t class_name[64] = L"";
        GetClassNameW(child, class_name, 64);
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, l->window, reinterpret_cast<POINT*>(&rect), 2);
        std::printf("%s %ld %ld %ld %ld %d %s\n", Narrow(class_name).c_str(), rect.left,
                    rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    child == l->focus ? 1 : 0, Narrow(Text(child)).c_str());
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&listing));
  std::fflush(stdout);
  return kPassed;
}

// The visible icon control within the window, if it shows an icon.
HWND IconControl(HWND window) {
  HWND found = nullptr;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t class_name[16] = L"";
        GetClassNameW(child, class_name, 16);
        bool icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (lstrcmpiW(class_name, L"Static") || !icon || !IsWindowVisible(child)) return TRUE;
        if (!SendMessageW(child, STM_GETICON, 0, 0)) return TRUE;
        *reinterpret_cast<HWND*>(data) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The pixels of a bitmap, as 32-bit values a row after another.
std::vector<DWORD> Pixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

// icon CAPTION: which icon the shown window of that caption (a message box) shows: prints
// "error icon" when its icon control looks, pixel for pixel, as the system's error icon drawn
// on the control's background, "another icon" when it shows another, "no icon" when none.
int Icon(const std::wstring& caption) {
  HWND window = ShownWindow(caption);
  if (!window) return kNoWindowInTime;
  HWND control = IconControl(window);
  if (!control) {
    Say("no icon");
    return kPassed;
  }
  RECT rect;
  GetWindowRect(control, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP shown = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, shown);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  const COLORREF background = GetPixel(memory, 0, 0);
  HBITMAP drawn = CreateCompatibleBitmap(screen, width, height);
  SelectObject(memory, drawn);
  HBRUSH brush = CreateSolidBrush(background);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, brush);
  HICON error = LoadIconW(nullptr, MAKEINTRESOURCEW(kErrorIcon));
  DrawIconEx(memory, 0, 0, error, width, height, 0, nullptr, DI_NORMAL);
  SelectObject(memory, old);
  const bool same = Pixels(memory, shown, width, height) == Pixels(memory, drawn, width, height);
  DeleteObject(brush);
  DeleteObject(drawn);
  DeleteObject(shown);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  Say(same ? "error icon" : "another icon");
  return kPassed;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end as the test's shell reads them, in LF
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::vector<std::wstring> arg(args, args + count);
  if (count == 5 && arg[1] == L"preview") return Preview(arg[2], arg[3], arg[4]);
  if (count == 4 && arg[1] == L"owner") return Owner(arg[2], arg[3]);
  if (count == 6 && arg[1] == L"owner") return Owner(arg[2], arg[3], arg[4], arg[5]);
  if (count == 3 && arg[1] == L"icon") return Icon(arg[2]);
  if (count == 3 && arg[1] == L"window") return Window(arg[2]);
  if (count == 3 && arg[1] == L"children") return Children(arg[2]);
  std::fprintf(stderr,
               "usage: winprobe preview SCR /p|/p: RELEASE_FILE | "
               "owner SCR CAPTION [none|close|taskkill|quit|destroy RELEASE_FILE] | "
               "window CAPTION | children CAPTION | icon CAPTION\n");
  return kUsage;
}
