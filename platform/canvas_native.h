// What each back end does for the canvases: the window to draw on and the pens
// (platform-internal).
#pragma once

#include "platform/graphics.h"
#include "platform/native.h"

// What the canvas's lines are drawn on now: 0 while the window is hidden; another value once
// it has been hidden and shown again, so lines gathered before are dropped.
unsigned long DrawingTarget(NativeWindow& window);

// `pen` (made when null) drawing one-pixel solid lines of `color` in copy mode, unclipped.
NativePen* ColourPen(NativePen* pen, TColor color);
