// Controls' widgets in FLTK: their place in their holder, caption, look, and the focus.
#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include "platform/backend.h"
#include "platform/x11/handles.h"
#include "platform/x11/look.h"

namespace backend {

void DestroyWidget(NativeWidget* widget) { delete AsWidget(widget); }

// FLTK places a widget in its window's coordinates: a panel's children from the panel's
// place there.
void PlaceWidget(NativeWidget* widget, NativeWidget* holder, int left, int top, int width,
                 int height) {
  Fl_Widget* within = holder ? AsWidget(holder) : nullptr;
  if (within && !within->as_window()) {
    left += within->x();
    top += within->y();
  }
  AsWidget(widget)->resize(left, top, width, height);
}

bool WidgetVisible(NativeWidget* widget) { return AsWidget(widget)->visible(); }

void ShowWidget(NativeWidget* widget, bool visible) {
  if (visible) {
    AsWidget(widget)->show();
  } else {
    AsWidget(widget)->hide();
  }
}

bool WidgetEnabled(NativeWidget* widget) { return AsWidget(widget)->active(); }

void EnableWidget(NativeWidget* widget, bool enabled) {
  if (enabled) {
    AsWidget(widget)->activate();
  } else {
    AsWidget(widget)->deactivate();
  }
}

bool WidgetTakesEvents(NativeWidget* widget) { return AsWidget(widget)->takesevents(); }

bool FocusWidget(NativeWidget* widget) { return AsWidget(widget)->take_focus() != 0; }

void SetWidgetText(NativeWidget* widget, const std::string& text) {
  AsWidget(widget)->copy_label(text.c_str());
}

void ApplyLook(NativeWidget* native, const TFont& font, TColor color) {
  Fl_Widget* widget = AsWidget(native);
  widget->labelfont(FltkFont(font));
  widget->labelsize(font.Height);
  widget->labelcolor(FltkColor(font.Color));
  widget->color(FltkColor(color));
  widget->redraw();
}

void ApplyTextLook(NativeWidget* widget, const TFont& font, TColor color) {
  if (auto* text = dynamic_cast<TextWidget*>(AsWidget(widget))) text->ApplyTextLook(font, color);
}

void RedrawWidget(NativeWidget* widget) { AsWidget(widget)->redraw(); }

// FLTK moves the focus in child order, and a window shown gives it to the first child that
// takes it.
void StackInTabOrder(NativeWidget* holder, const std::vector<NativeWidget*>& children) {
  Fl_Group* group = AsGroup(holder);
  for (NativeWidget* child : children) group->remove(AsWidget(child));
  for (NativeWidget* child : children) group->add(AsWidget(child));
}

void RemoveFromHolder(NativeWidget* holder, NativeWidget* widget) {
  AsGroup(holder)->remove(AsWidget(widget));
}

}  // namespace backend
