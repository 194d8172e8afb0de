// On Windows the program's own layouts are the executable's RCDATA resources, named by their
// files' names (the resource compiler keeps names in capitals; the lookup ignores case).
#include <optional>

#include "platform/backend.h"
#include "platform/win32/text.h"
#include "platform/win32/win.h"

std::optional<std::string_view> backend::ProgramResource(const std::string& name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, Utf16(name).c_str(), reinterpret_cast<LPCWSTR>(RT_RCDATA));
  if (!found) return std::nullopt;
  // A loaded resource stays where it is as long as the executable runs.
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(module, found));
}
