// On X11 the program's own resources are the table embedded in the executable at build time.
#include "platform/resource.h"
#include "platform/resource_tables.h"

std::string_view FindResource(const std::string& name) {
  if (auto bytes = FindInTable(ProgramResources(), name)) return *bytes;
  return FindAddedResource(name);
}
