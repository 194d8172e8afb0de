// Forms' windows on Wayland: the form that holds the screen shows the cover; others show nothing.
#include "platform/backend.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/cover.h"
#include "platform/wayland/outputs.h"
#include "platform/wayland/window.h"

namespace {

std::uintptr_t last_target = 0;

void Uncover(NativeWindow& window) {
  if (!window.covering) return;
  window.covering = false;
  Cover::Remove();
}

}  // namespace

namespace backend {

// The connection is made with the first window, so a missing compositor is said plainly.
NativeWindow* NewFormWindow(TForm& form) {
  Display();
  return new NativeWindow(form);
}

NativeWidget* WindowWidget(NativeWindow& window) { return &window.widget; }

void DestroyFormWindow(NativeWindow* window) {
  Uncover(*window);
  delete window;
}

bool FormWindowShown(NativeWindow& window) { return window.shown; }

void SetFormBorder(NativeWindow&, TBorderStyle, bool) {}

// The cover is black and takes the keyboard when this returns; its commits reach the
// compositor with the loop's next flush.
void ShowFormWindow(NativeWindow& window) {
  window.shown = true;
  window.target = ++last_target;
  if (!window.form.HoldsScreen()) return;
  Cover::Get().Take(window.form);
  window.covering = true;
}

void KeepFormWindow(NativeWindow&) {}

void HideFormWindow(NativeWindow& window) {
  window.shown = false;
  Uncover(window);
}

void RestoreFormWindow(NativeWindow&) {}
void PlaceFormWindow(NativeWindow&) {}
void MinimiseFormWindow(NativeWindow&) {}
void RaiseFormWindow(NativeWindow&) {}
void FocusFormWindow(NativeWindow&) {}
void ClearFormWindow(NativeWindow& window) {
  if (Cover* cover = window.covering ? Cover::Existing() : nullptr) cover->Clear();
}

// The saver's window covers the outputs in their own pixels, whatever their scale: its layout
// has nothing to scale.
int WindowDpi(NativeWindow&) { return kLayoutDpi; }

// The layout's bounding box: every output's place in the compositor's layout.
void ScreenRect(int& left, int& top, int& width, int& height) {
  Display();
  Rect box = LayoutBox();
  left = box.x;
  top = box.y;
  width = box.w;
  height = box.h;
}

void CentredPlace(NativeWindow& window, int& left, int& top) {
  int x = 0, y = 0, width = 0, height = 0;
  ScreenRect(x, y, width, height);
  left = x + (width - window.form.Width()) / 2;
  top = y + (height - window.form.Height()) / 2;
}

// Windows of other programs are X11's: the Wayland saver never runs in one.
HostWindowCheck CheckHostWindow(NativeWindowId) { return HostWindowCheck::NoWindow; }
void PutInHost(NativeWindow&, NativeWindowId) {}
bool HostClientSize(NativeWindow&, int&, int&) { return false; }
void ShowInHost(NativeWindow&) {}

}  // namespace backend
