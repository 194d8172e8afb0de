// A back end that does nothing: the core and the forms link against it once it defines every
// step platform/backend.h declares, and with one step left out (FLITT_LEAVE_OUT_DRAW_LINES)
// they fail to link, naming the step.
#include "platform/backend.h"

namespace {

// The one window the null back end has: its size is all a form asks of it.
struct NullWindow {};

// The handle is only a NullWindow's address in another type. Nothing may be read through it; it
// has to go back through AsNull first.
NativeWindow* AsNative(NullWindow* window) { return reinterpret_cast<NativeWindow*>(window); }
// Holds only for handles that AsNative made, or null: the cast checks nothing.
NullWindow* AsNull(NativeWindow* window) { return reinterpret_cast<NullWindow*>(window); }

// Any widget handle will do; none is ever looked into.
NativeWidget* Widget() {
  // Static, so the address stays valid for the whole run. Every widget gets this same handle, so
  // two widgets can't be told apart by it, and it must not be deleted.
  static int widget;
  return reinterpret_cast<NativeWidget*>(&widget);
}

}  // namespace

namespace backend {

// Each definition here has to match the declared parameter types exactly. A different list would
// be a new overload, which compiles and leaves the declared step undefined at link time.
void StartApplication() {}
std::string ProgramName() { return "null"; }
// Returns at once instead of blocking.
bool WaitForMessages() { return false; }
void HandleArrivedMessages() {}
void SendRequests() {}
void WakeLoop() {}
// The callback and its argument are dropped, so a posted turn never runs. ArmTimer drops its own
// the same way, which leaves DisarmTimer nothing to undo.
void SchedulePosted(PostedTurn, void (*)(void*), void*) {}
void ArmTimer(double, void (*)(void*), void*) {}
void DisarmTimer(void (*)(void*), void*) {}

// Each form window is a heap object that lives until DestroyFormWindow is given its handle.
NativeWindow* NewFormWindow(TForm&) { return AsNative(new NullWindow); }
NativeWidget* WindowWidget(NativeWindow&) { return Widget(); }
// The cast comes before the delete so that the type deleted is the type allocated. A null handle
// does nothing.
void DestroyFormWindow(NativeWindow* window) { delete AsNull(window); }
// Stays false even after ShowFormWindow, since no state is kept.
bool FormWindowShown(NativeWindow&) { return false; }
void SetFormBorder(NativeWindow&, TBorderStyle, bool) {}
void ShowFormWindow(NativeWindow&) {}
void KeepFormWindow(NativeWindow&) {}
void HideFormWindow(NativeWindow&) {}
void RestoreFormWindow(NativeWindow&) {}
void PlaceFormWindow(NativeWindow&) {}
void MinimiseFormWindow(NativeWindow&) {}
void RaiseFormWindow(NativeWindow&) {}
void FocusFormWindow(NativeWindow&) {}
void ClearFormWindow(NativeWindow&) {}
int WindowDpi(NativeWindow&) { return kLayoutDpi; }
void ScreenRect(int& left, int& top, int& width, int& height) { left = top = width = height = 0; }
void CentredPlace(NativeWindow&, int& left, int& top) { left = top = 0; }

HostWindowCheck CheckHostWindow(NativeWindowId) { return HostWindowCheck::NoWindow; }
void PutInHost(NativeWindow&, NativeWindowId) {}
// False leaves both sizes unwritten, so the result has to be looked at before them.
bool HostClientSize(NativeWindow&, int&, int&) { return false; }
void ShowInHost(NativeWindow&) {}

NativeWidget* NewButton(TBitBtn&, TWinControl*) { return Widget(); }
NativeWidget* NewLabel(TLabel&, TWinControl*) { return Widget(); }
NativeWidget* NewImage(TImage&, TWinControl*) { return Widget(); }
NativeWidget* NewPanel(TPanel&, TWinControl*) { return Widget(); }
NativeWidget* NewMemo(TMemo&, TWinControl*) { return Widget(); }
NativeWidget* NewSpinEdit(TSpinEdit&, TWinControl*) { return Widget(); }
void DestroyWidget(NativeWidget*) {}
void PlaceWidget(NativeWidget*, NativeWidget*, int, int, int, int) {}
bool WidgetVisible(NativeWidget*) { return false; }
void ShowWidget(NativeWidget*, bool) {}
bool WidgetEnabled(NativeWidget*) { return true; }
void EnableWidget(NativeWidget*, bool) {}
bool WidgetTakesEvents(NativeWidget*) { return false; }
bool FocusWidget(NativeWidget*) { return false; }
void SetWidgetText(NativeWidget*, const std::string&) {}
void ApplyLook(NativeWidget*, const TFont&, TColor) {}
void ApplyTextLook(NativeWidget*, const TFont&, TColor) {}
void RedrawWidget(NativeWidget*) {}
void StackInTabOrder(NativeWidget*, const std::vector<NativeWidget*>&) {}
void RemoveFromHolder(NativeWidget*, NativeWidget*) {}
void UpdateButton(NativeWidget*, const TBitBtn&) {}
void SetMemoText(NativeWidget*, const std::string&) {}
void SetMemoStyle(NativeWidget*, TScrollStyle, bool) {}
// A readable integer, and the same one after any SetSpinEditText, which stores nothing.
std::string SpinEditText(NativeWidget*) { return "0"; }
void SetSpinEditText(NativeWidget*, const std::string&) {}

// No value, rather than an empty view, which would mean a resource with no bytes.
std::optional<std::string_view> ProgramResource(const std::string&) { return std::nullopt; }
void CheckPicture(const std::string&) {}
NativePicture* DecodePicture(const std::string&) { return nullptr; }
bool PicturePixels(const std::string&, TPixels&) { return false; }
NativePicture* NewPicture(const TPixels&) { return nullptr; }
void DestroyPicture(NativePicture*) {}

std::uintptr_t DrawingTarget(NativeWindow&) { return 0; }
// Gives back the pen it was handed, null included. Nothing is allocated, so FreePen has nothing to
// release.
NativePen* ColourPen(NativePen* pen, TColor) { return pen; }
void FreePen(NativePen*) {}
#ifndef FLITT_LEAVE_OUT_DRAW_LINES
void DrawLines(NativeWindow&, std::uintptr_t, NativePen*, TColor, const BatchLine*, std::size_t) {}
#endif

void PointerPosition(int& x, int& y) { x = y = 0; }
void SetPointerHidden(bool) {}
void NeedNoTextInput() {}
bool AnotherInstanceRunning() { return false; }
void RunMessageBox(const std::string&, const std::string&) {}

}  // namespace backend
