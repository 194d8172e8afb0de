// On X11 the program's own resources are the table embedded in the executable at build time.
#include "platform/layout/resource.h"
#include "platform/layout/resource_tables.h"

std::string_view FindResource(const std::string& name) {
  if (auto bytes = FindInTable(ProgramResources(), name)) return *bytes;
  return FindAddedResource(name);
}
