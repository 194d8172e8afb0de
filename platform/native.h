// The back end's own objects, only named here: each back end defines or converts them, so
// that the headers above it name no toolkit type (platform/x11/handles.h for FLTK and Xlib).
#pragma once

// A form's top-level window; the back end defines it.
struct NativeWindow;
// A control's widget: a handle that the back end converts to and from its own widget.
struct NativeWidget;
// One of a canvas's pens: a handle to the back end's drawing state for one colour.
struct NativePen;
// The text a memo shows; the back end defines it.
struct NativeText;
// A decoded picture; the back end defines it.
struct NativePicture;
// What a form holds of the back end besides its window; the back end defines it.
struct NativeFormState;
