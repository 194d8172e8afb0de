// The program's fonts and colours as GDI objects, and the windows its controls are made of
// (platform-internal).
#pragma once

#include "platform/graphics.h"
#include "platform/win32/win.h"

class TControl;
class TWinControl;

// Every face the layouts name ("MS Sans Serif", the default "System") is asked for as
// "MS Sans Serif", which Windows maps to its sans-serif face; only the height (a character
// height in pixels) and Bold matter. One font per height and weight, kept for the program's life.
HFONT FontOf(const TFont& font);
// A solid brush of the colour (the system's own for a system colour, which follows the user's
// scheme), kept likewise.
HBRUSH BrushOf(TColor color);
// The colour a control's text is drawn in on its background: the font's, the system's grey
// while disabled, and the system's text colour where the layout names black text on the
// button face and the user has asked for a high-contrast scheme, which wins over the layout.
COLORREF TextColour(const TFont& font, TColor background, bool enabled);
// Sets an edit window's text and background colours to the control's, and gives the brush
// of its background: the answer to the edit's WM_CTLCOLOREDIT or WM_CTLCOLORSTATIC.
HBRUSH EditColours(HDC dc, const TControl& control);

// A control's window of a system or our own class: a child of the parent's holder window
// (a hidden pop-up without a parent), with a control id of its own in the program, so that a
// dialog's id lookups find it.
HWND MakeControlWindow(const wchar_t* window_class, DWORD style, DWORD ex_style,
                       const TWinControl* parent);

// The first window in Z order among the holder's descendants that takes the focus (a
// visible, enabled tab stop), looking into control parents (a panel, a spin edit's holder).
HWND FirstTabStopWithin(HWND holder);
// The window itself when it takes the focus, else the first within it that does.
HWND FirstTabStop(HWND window);
