// How FLTK's widgets and Xlib's graphics contexts stand behind the public handles
// (platform-internal).
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/control.h"
#include "platform/native.h"

struct _XGC;

// Every form's window is a FormWindow (form_window.h); the canvas needs only this much of it.
struct NativeWindow : Fl_Window {
  using Fl_Window::Fl_Window;
};

// A handle is the widget's or context's own address: converting it costs nothing.
inline NativeWidget* AsNative(Fl_Widget* widget) { return reinterpret_cast<NativeWidget*>(widget); }
inline Fl_Widget* AsWidget(NativeWidget* widget) { return reinterpret_cast<Fl_Widget*>(widget); }
inline NativePen* AsNative(_XGC* gc) { return reinterpret_cast<NativePen*>(gc); }
inline _XGC* AsContext(NativePen* pen) { return reinterpret_cast<_XGC*>(pen); }

inline Fl_Widget* WidgetOf(const TControl& control) { return AsWidget(control.Native()); }
// A widget that shows text of its own (the memo's display, the spin edit's field), in the
// control's font and colours.
class TextWidget {
 public:
  virtual void ApplyTextLook(const TFont& font, TColor color) = 0;

 protected:
  ~TextWidget() = default;
};

// A holder of controls (a form's window, a panel) is an Fl_Group.
inline Fl_Group* AsGroup(NativeWidget* holder) { return static_cast<Fl_Group*>(AsWidget(holder)); }
