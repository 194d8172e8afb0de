// Whether the pointer is hidden, as the forms' windows apply it (platform-internal).
#pragma once

// Whether the pointer is hidden over the windows of this program that hold the screen.
bool CursorHidden();
