// The spin edit as a holder of an edit window and an up-down control beside it: typing
// filtered, the arrow keys, buttons and mouse wheel stepping, the text corrected as the focus
// leaves.
#include "platform/backend.h"
#include "platform/controls/spinedit.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"
#include "platform/win32/text.h"

namespace {

constexpr int kButtonWidth = 15;  // in the layouts' pixels
// The up-down control's position never moves: each of its steps is taken by the edit.
constexpr int kUpDownRange = 100;

// A wheel turn over the edit or its arrows is the holder's, which steps the edit.
bool PassWheelToHolder(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_MOUSEWHEEL) return false;
  result = SendMessageW(GetParent(window), message, wParam, lParam);
  return true;
}

// A character typed without Ctrl or Alt that no number holds (controls, as Backspace, pass).
bool IsRejectedTyping(WPARAM character) {
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  if (character < 0x20 || character == 0x7F) return false;
  return character > 0x7F || !IsSpinEditChar(static_cast<char>(character));
}

// The edit's part: the keys and the focus. The spin edit destroys its windows first as it
// goes, and no longer corrects its text then.
class EditSink : public WindowSink {
 public:
  explicit EditSink(TSpinEdit& edit) : edit(edit) {}

  TSpinEdit& edit;

  bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (PassWheelToHolder(window, message, wParam, lParam, result)) return true;
    result = 0;
    switch (message) {
      case WM_KEYDOWN:
        if (wParam != VK_UP && wParam != VK_DOWN) return false;
        edit.Step(wParam == VK_UP ? 1 : -1);
        return true;
      case WM_CHAR:
        return IsRejectedTyping(wParam);
      case WM_LBUTTONDOWN:
        clicking_ = true;
        result = DefSubclassProc(window, message, wParam, lParam);
        clicking_ = false;
        return true;
      case WM_SETFOCUS:
        result = DefSubclassProc(window, message, wParam, lParam);
        if (!clicking_) SendMessageW(window, EM_SETSEL, 0, -1);
        return true;
      case WM_KILLFOCUS:
        result = DefSubclassProc(window, message, wParam, lParam);
        if (edit.Native()) edit.CorrectText();
        return true;
      default:
        return false;
    }
  }

  // The edit asks its holder for its colours.
  HBRUSH ControlColour(HDC dc) override {
    return EditColours(dc, edit);
  }

 private:
  bool clicking_ = false;
};

// The up-down's part: a click on an arrow focuses the edit and steps it.
class ArrowsSink : public WindowSink {
 public:
  ArrowsSink(EditSink* edit_sink, HWND edit_window) : edit_sink_(edit_sink), edit_window_(edit_window) {}

  // The up-down control would step by whole notches only, and drop what is left of one.
  bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    return PassWheelToHolder(window, message, wParam, lParam, result);
  }

  bool Notify(const NMHDR& header, LRESULT& result) override {
    if (header.code != UDN_DELTAPOS) return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    SetFocus(edit_window_);
    edit_sink_->edit.Step(change.iDelta > 0 ? 1 : -1);
    result = TRUE;
    return true;
  }

 private:
  EditSink* edit_sink_;
  HWND edit_window_;
};

// The holder's part: it lays out the edit and the arrows in its box, at the edit's DPI, and
// steps the edit by one for each notch the wheel turns (away from the user up), keeping what a
// fine-grained wheel turns short of a notch for the next turn the same way.
class HolderSink : public WindowSink {
 public:
  explicit HolderSink(TSpinEdit& spin) : spin_(spin) {}

  HWND edit = nullptr;
  HWND arrows = nullptr;

  bool Message(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    result = 0;
    if (message == WM_MOUSEWHEEL) {
      Turn(GET_WHEEL_DELTA_WPARAM(wParam));
      return true;
    }
    if (message != WM_SIZE || !edit) return false;
    int width = LOWORD(lParam), height = HIWORD(lParam);
    int full_width = spin_.Scaled(kButtonWidth);
    int button_width = width < 2 * full_width ? width / 2 : full_width;
    MoveWindow(edit, 0, 0, width - button_width, height, TRUE);
    MoveWindow(arrows, width - button_width, 0, button_width, height, TRUE);
    return true;
  }

 private:
  void Turn(int delta) {
    if ((delta < 0) != (wheel_left_ < 0)) wheel_left_ = 0;
    wheel_left_ += delta;
    int notches = wheel_left_ / WHEEL_DELTA;
    wheel_left_ -= notches * WHEEL_DELTA;
    if (notches != 0) spin_.Step(notches);
  }

  TSpinEdit& spin_;
  int wheel_left_ = 0;  // turned since the last step, short of a notch
};

HWND MakeChild(const wchar_t* window_class, DWORD style, DWORD ex_style, HWND holder) {
  HWND window = CreateWindowExW(ex_style, window_class, L"", WS_CHILD | WS_VISIBLE | style, 0, 0,
                                0, 0, holder, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) throw Exception("Cannot create a spin edit's window");
  return window;
}

HolderSink* Parts(NativeWidget* widget) {
  return static_cast<HolderSink*>(SinkOf(AsWindow(widget)));
}

}  // namespace

NativeWidget* backend::NewSpinEdit(TSpinEdit& spin, TWinControl* parent) {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  static_cast<void>(registered);
  auto* holder_sink = new HolderSink(spin);
  HWND holder = MakeHolder(parent, holder_sink);
  HWND edit = MakeChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, holder);
  auto* edit_sink = new EditSink(spin);
  Adopt(edit, edit_sink);
  HWND arrows = MakeChild(UPDOWN_CLASSW, 0, 0, holder);
  SendMessageW(arrows, UDM_SETRANGE32, 0, 2 * kUpDownRange);
  SendMessageW(arrows, UDM_SETPOS32, 0, kUpDownRange);
  Adopt(arrows, new ArrowsSink(edit_sink, edit));
  holder_sink->edit = edit;
  holder_sink->arrows = arrows;
  return AsNative(holder);
}

std::string backend::SpinEditText(NativeWidget* widget) {
  HWND edit = Parts(widget)->edit;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

void backend::SetSpinEditText(NativeWidget* widget, const std::string& text) {
  SetWindowTextW(Parts(widget)->edit, Utf16(text).c_str());
}
