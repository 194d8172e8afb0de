// The message box: a caption, a message and an OK button, modal.
#pragma once

#include <string>

// Shows the box above every other window of ours, with the keyboard focus, and returns when
// it is dismissed (OK, Enter, Space, Escape or the window manager's close button). Meanwhile
// only the box's own messages are handled.
void ShowMessageBox(const std::string& caption, const std::string& text);
