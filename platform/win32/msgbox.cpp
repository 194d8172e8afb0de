// The message box: the system's own, modal for every window of the program.
#include "platform/backend.h"
#include "platform/win32/text.h"

// Task-modal without an owner: every window of the thread is disabled while it is open, and
// it is topmost, so it sits above the saver. The box shows the program's exceptions: the error
// icon.
void backend::RunMessageBox(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND);
}
