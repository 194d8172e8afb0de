// Resource lookup: the program's own resources, then the tables added beside them.
#include "platform/layout/resource.h"

#include <vector>

#include "platform/backend.h"
#include "platform/component.h"

namespace {

// Finds resources by exact name, first among the program's own and then in the added tables in the
// order they were added. An added table therefore cannot replace a resource that an earlier place
// already has.
std::vector<TResourceTable>& ExtraTables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

}  // namespace

std::optional<std::string_view> FindInTable(const TResourceTable& table, const std::string& name) {
  for (std::size_t i = 0; i < table.count; ++i) {
    const TResourceEntry& entry = table.entries[i];
    // The view points at the entry's own bytes, which must outlive its use.
    if (name == entry.name) return std::string_view(reinterpret_cast<const char*>(entry.data), entry.size);
  }
  return std::nullopt;
}

void AddResourceTable(TResourceTable table) { ExtraTables().push_back(table); }

std::string_view FindResource(const std::string& name) {
  if (auto bytes = backend::ProgramResource(name)) return *bytes;
  for (const TResourceTable& table : ExtraTables()) {
    if (auto bytes = FindInTable(table, name)) return *bytes;
  }
  throw Exception("Resource not found: " + name);
}
