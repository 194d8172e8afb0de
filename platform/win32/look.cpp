// The program's fonts and brushes, made once each, and the making of the controls' windows.
#include "platform/win32/look.h"

#include <map>
#include <utility>

#include "platform/control.h"
#include "platform/win32/handles.h"

namespace {

// Ids from here up are the controls'; below are the dialog's IDOK, IDCANCEL and the like,
// which the dialog manager sends for Enter and Escape when no control has them.
constexpr int kFirstControlId = 1000;

// Asked each time a text is drawn: the user may switch schemes while a window is open.
bool HighContrast() {
  HIGHCONTRASTW scheme{};
  scheme.cbSize = sizeof scheme;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof scheme, &scheme, 0) &&
         (scheme.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace

HWND FirstTabStop(HWND window) {
  LONG style = GetWindowLongW(window, GWL_STYLE);
  if ((style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) return nullptr;
  if (style & WS_TABSTOP) return window;
  if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return nullptr;
  return FirstTabStopWithin(window);
}

HFONT FontOf(const TFont& font) {
  static std::map<std::pair<int, bool>, HFONT> fonts;
  HFONT& made = fonts[{font.Height, font.Bold}];
  if (!made) {
    made = CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
  }
  return made;
}

HBRUSH BrushOf(TColor color) {
  if (IsSystemColour(color)) return GetSysColorBrush(SystemColourIndex(color));
  static std::map<TColor, HBRUSH> brushes;
  HBRUSH& made = brushes[color];
  if (!made) made = CreateSolidBrush(ColorRef(color));
  return made;
}

COLORREF TextColour(const TFont& font, TColor background, bool enabled) {
  if (!enabled) return GetSysColor(COLOR_GRAYTEXT);
  if (font.Color == clBlack && background == clBtnFace && HighContrast()) {
    return GetSysColor(COLOR_BTNTEXT);
  }
  return ColorRef(font.Color);
}

HBRUSH EditColours(HDC dc, const TControl& control) {
  SetTextColor(dc, TextColour(control.Font(), control.Color(), control.Enabled()));
  SetBkColor(dc, ColorRef(control.Color()));
  return BrushOf(control.Color());
}

HWND MakeControlWindow(const wchar_t* window_class, DWORD style, DWORD ex_style,
                       const TWinControl* parent) {
  static int next_id = kFirstControlId;
  HWND holder = parent ? WindowOf(*parent) : nullptr;
  style |= holder ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS : WS_POPUP;
  HMENU id = holder ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_id++)) : nullptr;
  HWND window = CreateWindowExW(ex_style, window_class, L"", style, 0, 0, 0, 0, holder, id,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) throw Exception("Cannot create a control window");
  return window;
}

HWND FirstTabStopWithin(HWND holder) {
  for (HWND child = GetWindow(holder, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HWND found = FirstTabStop(child)) return found;
  }
  return nullptr;
}
