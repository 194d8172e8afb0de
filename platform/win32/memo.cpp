// The memo as a holder of a read-only multi-line edit window, made again when its scroll
// bars or wrapping change (an edit takes those only as it is made); it keeps Enter.
#include "platform/controls/memo.h"

#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/owned_sink.h"
#include "platform/win32/text.h"

// The memo's text as its edit window takes it, lines ended by CR LF.
struct NativeText {
  std::wstring text;
};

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
  explicit TextSink(const TMemo* memo) : memo(memo) {}

  const TMemo* memo;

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
    return memo ? EditColours(dc, *memo) : nullptr;
  }

 private:
  static bool IsEnter(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
  }
};

// The holder's part: its edit window fills it.
class HolderSink : public WindowSink {
 public:
  HWND edit = nullptr;

  bool Message(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
    if (message != WM_SIZE || !edit) return false;
    MoveWindow(edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    result = 0;
    return true;
  }
};

HolderSink* Parts(const TMemo& memo) { return static_cast<HolderSink*>(SinkOf(WindowOf(memo))); }

// The memo's edit window, made anew with the memo's scroll bars and wrapping, its text, font
// and size, in the place of the one it had.
void RemakeEdit(const TMemo& memo, const NativeText& text) {
  HWND holder = WindowOf(memo);
  HolderSink* parts = Parts(memo);
  RECT box;
  GetClientRect(holder, &box);
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.text.c_str(),
                              EditStyle(memo.ScrollBars(), memo.WordWrap()), 0, 0, box.right,
                              box.bottom, holder, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!edit) throw Exception("Cannot create a memo's window");
  Adopt(edit, new TextSink(&memo));
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(memo.Font())), FALSE);
  if (parts->edit) DestroyWindow(parts->edit);
  parts->edit = edit;
}

}  // namespace

TMemo::TMemo(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent), buffer_(std::make_unique<NativeText>()) {
  AttachWidget(AsNative(MakeHolder(parent, new HolderSink)));
  RemakeEdit(*this, *buffer_);
  SetColor(clWhite);
}

// The edit window outlives this part of the control (TControl destroys it).
TMemo::~TMemo() { static_cast<TextSink*>(SinkOf(Parts(*this)->edit))->memo = nullptr; }

void TMemo::SetLines(const std::vector<std::string>& lines) {
  lines_ = lines;
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines_[i];
  }
  buffer_->text = Utf16(text);
  SetWindowTextW(Parts(*this)->edit, buffer_->text.c_str());
}

void TMemo::SetScrollBars(TScrollStyle style) {
  scroll_bars_ = style;
  RemakeEdit(*this, *buffer_);
}

void TMemo::SetWordWrap(bool wrap) {
  word_wrap_ = wrap;
  RemakeEdit(*this, *buffer_);
}

void TMemo::ApplyLook() {
  TControl::ApplyLook();
  if (Parts(*this)->edit) InvalidateRect(Parts(*this)->edit, nullptr, TRUE);
}
