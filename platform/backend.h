// What a back end provides: the native steps, each with its contract, and the calls by which
// it tells the core what the window system did. Everything else (the forms' show, hide and
// close sequences and events, activation, the controls' bookkeeping and tab order, pictures
// decoded on first use, the memo's lines, the timer's schedule, the cursor's count) is the
// core's, once. A back end defines every function in namespace backend, and nothing else of
// the core's: one it leaves out fails to link. The settings file's store is the system's,
// not the back end's (platform/settings/store.h, in settings/posix/ and settings/win32/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/memo.h"
#include "platform/forms.h"
#include "platform/layout/scale.h"
#include "platform/line_batch.h"
#include "platform/native.h"

class TBitBtn;
class TImage;
class TLabel;
class TPanel;
class TSpinEdit;

namespace backend {

// ---- The application and its loop

// Sets the window system up for the program, before its first window; the loop's events
// then reach the core through the dispatcher the back end installs.
void StartApplication();
// The executable's name, without its folder or extension: the message box's caption.
std::string ProgramName();
// Waits for the next message and handles what has arrived; false when the window system
// tells the program to end.
bool WaitForMessages();
// Handles the messages that have arrived, without waiting, until the run is told to end.
void HandleArrivedMessages();
// Sends the requests made so far to the window system now, rather than when the loop waits.
void SendRequests();
// Wakes the loop's wait, so that it sees that a handler the window system called ended the run.
void WakeLoop();
// Calls deliver(data) at the turn given: the first of the application's posted messages at
// once, the next after the window-system events already read (so the two take turns), a
// recheck after a pause (while none can be delivered).
enum class PostedTurn { First, Next, Recheck };
void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* data);

// ---- Timers

// Calls expired(data) once, `seconds` from now (at once when that is not more than 0, yet
// after the events already read). The core never arms a pair that is armed already.
void ArmTimer(double seconds, void (*expired)(void*), void* data);
void DisarmTimer(void (*expired)(void*), void* data);

// ---- Forms' windows (the back end may read the form's public state)

// A hidden top-level window for the form, not yet placed; raises Exception when none can be
// made.
NativeWindow* NewFormWindow(TForm& form);
// The window as the holder of the form's controls, and as the form's own widget.
NativeWidget* WindowWidget(NativeWindow& window);
// Destroys the window and everything the back end keeps for it (a held owner's input given
// back, should the window still be shown).
void DestroyFormWindow(NativeWindow* window);
// Mapped, and not hidden since (an iconified window is still shown).
bool FormWindowShown(NativeWindow& window);
// The frame a window manager gives the window: none, a fixed dialog frame (with the close
// button if asked for), or a sizeable one. The caller then keeps the client size.
void SetFormBorder(NativeWindow& window, TBorderStyle style, bool system_menu);
// Shows the window as the form's state says: placed where its bounds say, its frame and
// title, its owner (OwnerWindow: held from its input before the window shows, where the window
// system allows that, and watched for its end, which comes back through FormEvents), above
// others when FormStyle is fsStayOnTop, minimised, or held out of any window manager's hands
// when the form holds the screen. Returns once the window can take the focus and, when
// maximised, covers the screen as the server has it.
void ShowFormWindow(NativeWindow& window);
// After the form is active: keeps a shown form as its state says (the grabs and the place on
// top of a form that holds the screen, the cover of a screen that changes size) and iconifies
// a minimised one.
void KeepFormWindow(NativeWindow& window);
// Stops keeping it, gives a held owner its input back, and hides it (destroying its window
// inside a host's, quietly when the host has taken it already).
void HideFormWindow(NativeWindow& window);
// Brings a shown window back from being minimised, before the form changes its bounds.
void RestoreFormWindow(NativeWindow& window);
// Makes a shown window's place the form's bounds again after they changed.
void PlaceFormWindow(NativeWindow& window);
void MinimiseFormWindow(NativeWindow& window);
void RaiseFormWindow(NativeWindow& window);
// Gives a shown window of its own (not a host's child) the keyboard focus.
void FocusFormWindow(NativeWindow& window);
// Fills the window with its background colour again (a hosted form starting anew).
void ClearFormWindow(NativeWindow& window);
// The dots per inch the window's contents are drawn at, which the core lays the form out at
// (96: the layouts' own pixels): the desktop's font DPI, or the window's monitor's.
int WindowDpi(NativeWindow& window);
// The whole screen across every monitor, in the coordinates forms are placed in.
void ScreenRect(int& left, int& top, int& width, int& height);
// The Left and Top that put the window in the middle of the monitor holding the pointer
// (frame and all, where the window system says how large that is).
void CentredPlace(NativeWindow& window, int& left, int& top);

// ---- A host's window

// Whether `window` names an existing window that a window of ours can be put inside, or why
// not.
HostWindowCheck CheckHostWindow(NativeWindowId window);
// From the form's next showing on, its window is a child of the host's that takes no input,
// no focus, no place on top and no cursor of its own.
void PutInHost(NativeWindow& window, NativeWindowId host);
// The host's client size; false when the host's window is gone.
bool HostClientSize(NativeWindow& window, int& width, int& height);
// Shows the window inside the host's at the form's bounds; the host's changes of size and
// its end come back through FormEvents.
void ShowInHost(NativeWindow& window);

// ---- Controls' widgets (each may read its control's public state as it draws, and reports
// what the user does through the control's public members: TBitBtn::Click, TSpinEdit::Step
// and CorrectText)

// Each makes the control's widget inside `parent`'s holder (or with none), not yet placed.
NativeWidget* NewButton(TBitBtn& button, TWinControl* parent);
NativeWidget* NewLabel(TLabel& label, TWinControl* parent);
NativeWidget* NewImage(TImage& image, TWinControl* parent);
NativeWidget* NewPanel(TPanel& panel, TWinControl* parent);
NativeWidget* NewMemo(TMemo& memo, TWinControl* parent);
NativeWidget* NewSpinEdit(TSpinEdit& edit, TWinControl* parent);
void DestroyWidget(NativeWidget* widget);

// Places the widget at left, top of its holder's client area (of the screen for a form's).
void PlaceWidget(NativeWidget* widget, NativeWidget* holder, int left, int top, int width,
                 int height);
bool WidgetVisible(NativeWidget* widget);
void ShowWidget(NativeWidget* widget, bool visible);
bool WidgetEnabled(NativeWidget* widget);
void EnableWidget(NativeWidget* widget, bool enabled);
// Visible and enabled: a holder that may pass the focus on to what it holds.
bool WidgetTakesEvents(NativeWidget* widget);
// Gives the widget (or the first part of it that takes it) the keyboard focus; whether it
// took it.
bool FocusWidget(NativeWidget* widget);
// The caption, or the window's title.
void SetWidgetText(NativeWidget* widget, const std::string& text);
// The caption's font and the background colour.
void ApplyLook(NativeWidget* widget, const TFont& font, TColor color);
// The font and colours of the text a memo or spin edit shows.
void ApplyTextLook(NativeWidget* widget, const TFont& font, TColor color);
// Draws the widget again, from its control's state.
void RedrawWidget(NativeWidget* widget);
// The holder holds exactly these widgets, in this order, which the keyboard follows.
void StackInTabOrder(NativeWidget* holder, const std::vector<NativeWidget*>& children);
void RemoveFromHolder(NativeWidget* holder, NativeWidget* widget);

// A button's look or its default and cancel roles changed.
void UpdateButton(NativeWidget* widget, const TBitBtn& button);
// The memo's text, lines ended by '\n'; its scroll bars and wrapping.
void SetMemoText(NativeWidget* widget, const std::string& text);
void SetMemoStyle(NativeWidget* widget, TScrollStyle bars, bool wrap);
std::string SpinEditText(NativeWidget* widget);
void SetSpinEditText(NativeWidget* widget, const std::string& text);

// ---- Resources and pictures

// The bytes of the program's own resource of that name, if it has one.
std::optional<std::string_view> ProgramResource(const std::string& name);
// Raises Exception when the named picture could not be decoded at all: missing, or not a
// picture of the kind this back end keeps.
void CheckPicture(const std::string& name);
// The named picture decoded; null when its bytes do not decode.
NativePicture* DecodePicture(const std::string& name);
// The named picture's pixels, as TPixels holds them; false when its bytes do not decode.
bool PicturePixels(const std::string& name, TPixels& pixels);
// A picture of these pixels, drawn as a decoded one is.
NativePicture* NewPicture(const TPixels& pixels);
void DestroyPicture(NativePicture* picture);

// ---- Drawing

// What the window's lines are drawn on now: 0 while it is hidden; another value once it has
// been hidden and shown again, so that lines gathered before are dropped.
std::uintptr_t DrawingTarget(NativeWindow& window);
// `pen` (made when null) drawing one-pixel solid lines of `color` in copy mode, unclipped;
// the pen returned replaces it.
NativePen* ColourPen(NativePen* pen, TColor color);
void FreePen(NativePen* pen);
// Draws the lines, both end points included, with `pen` (of `color`) on `target`.
void DrawLines(NativeWindow& window, std::uintptr_t target, NativePen* pen, TColor color,
               const BatchLine* lines, std::size_t count);

// ---- The screen, the pointer, the running copy, the message box

// The pointer's position from the screen's top-left corner.
void PointerPosition(int& x, int& y);
// Shows the invisible pointer over every window of ours that takes it (not a host's child),
// and those shown later; or the usual one again.
void SetPointerHidden(bool hidden);
// Said before the window system is first used: no window of this run takes typed text.
void NeedNoTextInput();
// Whether another copy runs for this user on this display; the first call takes the lock the
// process then holds for its life.
bool AnotherInstanceRunning();
// A modal box with the caption, the text, the error icon and OK, above every window of ours,
// holding the input until it is dismissed or the run is told to end; the core has already
// opened the modal span.
void RunMessageBox(const std::string& caption, const std::string& text);

}  // namespace backend

// What the window system does to a form on its own, as the back end reports it; defined by
// the core, which runs the form's handlers as the loop runs handlers.
struct FormEvents {
  // The window system activated the form's window, or another one: OnActivate fires on
  // becoming active, without passing the hook.
  static void Activated(TForm& form, bool active);
  // A button press on a form that is not active brings it to the front first.
  static void Clicked(TForm& form);
  // The window manager's close button, or the system's close.
  static void CloseRequested(TForm& form);
  // The owner's window (TForm::OwnerWindow) is gone: the form closes as by its close button
  // (the main form's closing ends the run).
  static void OwnerGone(TForm& form);
  // The screen changed size: a shown maximised form covers it again (the form fires nothing).
  static void ScreenChanged(TForm& form);
  // The host's window changed size: a shown maximised form covers it again.
  static void HostResized(TForm& form);
  // The window went to a monitor of another DPI: the form moves its window's top-left corner
  // to left, top (where the window system suggests) and is laid out again at that DPI.
  static void DpiChanged(TForm& form, int dpi, int left, int top);
  // The host's window is gone, and ours with it: the form hides and the run ends.
  static void HostGone(TForm& form);
  // The host asks for a new start: the window is cleared and the form activated again.
  static void Restart(TForm& form);
  // Another program destroyed the form's window: the form counts as closed by its own means
  // (it hides, firing OnHide, and the run ends when it is the main form), and its next
  // showing makes a new window.
  static void Destroyed(TForm& form);
  // The system asks the program to end (on a Unix system SIGTERM, SIGINT or SIGHUP): every
  // shown form hides, firing OnHide (the saver gives the input and the cursor back), and the
  // run ends. Nothing is saved.
  static void EndRequested();
  // The system asks for a new start (SIGUSR1): each shown form that holds the screen or sits
  // in a host's window starts anew, as Restart.
  static void RestartRequested();
};
