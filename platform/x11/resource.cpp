// On X11 the program's own resources are the table embedded in the executable at build time.
#include "platform/backend.h"
#include "platform/layout/resource.h"

std::optional<std::string_view> backend::ProgramResource(const std::string& name) {
  return FindInTable(ProgramResources(), name);
}
