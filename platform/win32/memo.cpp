// The memo as a holder of a read-only multi-line edit window, made again when its scroll
// bars or wrapping change (an edit takes those only as it is made); it keeps Enter.
#include "platform/backend.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"
#include "platform/win32/text.h"

namespace {

DWORD EditStyle(TScrollStyle bars, bool wrap) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
  if (bars == ssVertical || bars == ssBoth) style |= WS_VSCROLL;
  if (bars == ssHorizontal || bars == ssBoth) style |= WS_HSCROLL;
  if (!wrap) style |= ES_AUTOHSCROLL;
  return style;
}

// The edit's part: Enter stays in it; Tab and Escape are the dialog's.
class TextSink : public WindowSink {
 public:
  explicit TextSink(const TMemo& memo) : memo(memo) {}

  const TMemo& memo;

  bool Message(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    result = 0;
    switch (message) {
      case WM_GETDLGCODE:
        result = DLGC_WANTCHARS | DLGC_WANTARROWS;
        if (IsEnter(reinterpret_cast<const MSG*>(lParam))) result |= DLGC_WANTALLKEYS;
        return true;
      case WM_KEYDOWN:
        return wParam == VK_RETURN;
      case WM_CHAR:
        return wParam == '\r' || wParam == '\n';
      default:
        return false;
    }
  }

  // A read-only edit asks for the colours of a static window.
  HBRUSH ControlColour(HDC dc) override {
    return EditColours(dc, memo);
  }

 private:
  static bool IsEnter(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
  }
};

// The holder's part: its edit window fills it; the memo's text as the edit takes it, lines
// ended by CR LF.
class HolderSink : public WindowSink {
 public:
  explicit HolderSink(const TMemo& memo) : memo(memo) {}

  const TMemo& memo;
  HWND edit = nullptr;
  std::wstring text;

  bool Message(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
    if (message != WM_SIZE || !edit) return false;
    MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    result = 0;
    return true;
  }
};

HolderSink* Parts(NativeWidget* widget) {
  return static_cast<HolderSink*>(SinkOf(AsWindow(widget)));
}

// The memo's edit window, made anew with the scroll bars and wrapping, the memo's text, font
// and size, in the place of the one it had.
void RemakeEdit(NativeWidget* widget, TScrollStyle bars, bool wrap) {
  HWND holder = AsWindow(widget);
  HolderSink* parts = Parts(widget);
  RECT box;
  GetClientRect(holder, &box);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", parts->text.c_str(),
                              EditStyle(bars, wrap), 0, 0, box.right, box.bottom, holder, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!edit) throw Exception("Cannot create a memo's window");
  Adopt(edit, new TextSink(parts->memo));
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(parts->memo.Font())), FALSE);
  if (parts->edit) DestroyWindow(parts->edit);
  parts->edit = edit;
}

// CR LF for each LF.
std::wstring EditText(const std::string& text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return Utf16(lines);
}

}  // namespace

NativeWidget* backend::NewMemo(TMemo& memo, TWinControl* parent) {
  NativeWidget* widget = AsNative(MakeHolder(parent, new HolderSink(memo)));
  RemakeEdit(widget, memo.ScrollBars(), memo.WordWrap());
  return widget;
}

void backend::SetMemoText(NativeWidget* widget, const std::string& text) {
  HolderSink* parts = Parts(widget);
  parts->text = EditText(text);
  SetWindowTextW(parts->edit, parts->text.c_str());
}

void backend::SetMemoStyle(NativeWidget* widget, TScrollStyle bars, bool wrap) {
  RemakeEdit(widget, bars, wrap);
}
