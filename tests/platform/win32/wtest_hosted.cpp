// A form put in a host's window (a preview pane's): a child of it covering its client area and
// drawn on, never active or given the input, following the host's size, and the run ending with it.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/win32/handles.h"
#include "tests/platform/win32/wtest_support.h"

namespace {

constexpr int kPaneWidth = 152, kPaneHeight = 112;

bool PumpUntil(const std::function<bool()>& condition) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > wt::kPatienceMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application.ProcessMessages();
  }
  return true;
}

// A plain top-level window of the test's, with a client area of the pane's size.
HWND NewHost() {
  RECT outer{0, 0, kPaneWidth, kPaneHeight};
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND host = CreateWindowExW(0, L"STATIC", L"Preview host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              300, 200, outer.right - outer.left, outer.bottom - outer.top,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(host);
  return host;
}

TEST(Hosted, TheFormCoversTheHostsClientAreaWithoutTakingItsInputAndEndsWithIt) {
  HWND host = NewHost();
  ASSERT_TRUE(PumpUntil([host] { return GetForegroundWindow() == host; }));
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetColor(clBlack);
  int activations = 0;
  form.OnActivate = [&](TObject*) {
    ++activations;
    form.SetWindowState(wsMaximized);
  };
  int input = 0, ticks = 0;
  Application.OnMessage = [&input, &ticks](TMsg& msg, bool&) {
    input += msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN;
    ticks += msg.message == WM_TIMER;
  };
  form.SetParentWindow(reinterpret_cast<ULONG_PTR>(host));
  EXPECT_EQ(form.ParentWindow(), reinterpret_cast<ULONG_PTR>(host));
  form.Show();
  HWND window = WindowOf(form);
  EXPECT_EQ(GetParent(window), host);
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(form.ClientWidth(), kPaneWidth);
  EXPECT_EQ(form.ClientHeight(), kPaneHeight);
  RECT place;
  GetWindowRect(window, &place);
  EXPECT_EQ(place.right - place.left, kPaneWidth);
  EXPECT_EQ(place.bottom - place.top, kPaneHeight);

  // Lines drawn on the form land in the host's client area.
  form.Canvas().Pen.Color = clWhite;
  form.Canvas().MoveTo(10, 20);
  form.Canvas().LineTo(60, 20);
  EXPECT_EQ(wt::CountColour(window, 0, 0, kPaneWidth, kPaneHeight, RGB(255, 255, 255)), 51);
  EXPECT_EQ(wt::CountColour(window, 0, 0, kPaneWidth, kPaneHeight, RGB(0, 0, 0)),
            kPaneWidth * kPaneHeight - 51);

  wt::Click(window, 40, 40);
  wt::Key('Q');
  DWORD sent = GetTickCount();
  PumpUntil([sent] { return GetTickCount() - sent > 300; });  // for what must not happen
  EXPECT_EQ(input, 0) << "the host's input is the host's";
  EXPECT_EQ(GetForegroundWindow(), host);

  // The host grows: the window follows; no activation comes again, so the flock keeps its size.
  SetWindowPos(host, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  RECT area;
  GetClientRect(host, &area);
  EXPECT_TRUE(PumpUntil([&] {
    GetWindowRect(window, &place);
    return place.right - place.left == area.right && place.bottom - place.top == area.bottom;
  }));
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(ticks, 0) << "the watch on the host is the platform's own";

  EXPECT_FALSE(Application.Terminated());
  DestroyWindow(host);
  EXPECT_TRUE(PumpUntil([] { return Application.Terminated(); })) << "the host's end is the run's";
  EXPECT_FALSE(form.Visible());
  Application.OnMessage = nullptr;
}

}  // namespace
