// Controls' widgets on Wayland: state kept, nothing shown.
#include "platform/backend.h"
#include "platform/wayland/window.h"

namespace backend {

// Each kind of control gets the same plain record, without looking at the control or its parent.
// The caller holds it until DestroyWidget deletes it.
NativeWidget* NewButton(TBitBtn&, TWinControl*) { return new NativeWidget; }
NativeWidget* NewLabel(TLabel&, TWinControl*) { return new NativeWidget; }
NativeWidget* NewImage(TImage&, TWinControl*) { return new NativeWidget; }
NativeWidget* NewPanel(TPanel&, TWinControl*) { return new NativeWidget; }
NativeWidget* NewMemo(TMemo&, TWinControl*) { return new NativeWidget; }
NativeWidget* NewSpinEdit(TSpinEdit&, TWinControl*) { return new NativeWidget; }
void DestroyWidget(NativeWidget* widget) { delete widget; }

// Positions are dropped, not stored: no function here reads one back.
void PlaceWidget(NativeWidget*, NativeWidget*, int, int, int, int) {}
// The widget's own flag only; whether a parent is hidden plays no part.
bool WidgetVisible(NativeWidget* widget) { return widget->visible; }
void ShowWidget(NativeWidget* widget, bool visible) { widget->visible = visible; }
bool WidgetEnabled(NativeWidget* widget) { return widget->enabled; }
void EnableWidget(NativeWidget* widget, bool enabled) { widget->enabled = enabled; }
bool WidgetTakesEvents(NativeWidget* widget) { return widget->visible && widget->enabled; }
// Moves no focus and records none: the answer only says whether the widget is both visible and
// enabled.
bool FocusWidget(NativeWidget* widget) { return WidgetTakesEvents(widget); }
void SetWidgetText(NativeWidget* widget, const std::string& text) { widget->caption = text; }
void ApplyLook(NativeWidget*, const TFont&, TColor) {}
void ApplyTextLook(NativeWidget*, const TFont&, TColor) {}
void RedrawWidget(NativeWidget*) {}
void StackInTabOrder(NativeWidget*, const std::vector<NativeWidget*>&) {}
void RemoveFromHolder(NativeWidget*, NativeWidget*) {}

void UpdateButton(NativeWidget*, const TBitBtn&) {}
// Memos and spin edits keep their contents in the same field, apart from the caption that
// SetWidgetText sets.
void SetMemoText(NativeWidget* widget, const std::string& text) { widget->text = text; }
void SetMemoStyle(NativeWidget*, TScrollStyle, bool) {}
// Gives back exactly the string last set, without parsing it or checking a range.
std::string SpinEditText(NativeWidget* widget) { return widget->text; }
void SetSpinEditText(NativeWidget* widget, const std::string& text) { widget->text = text; }

}  // namespace backend
