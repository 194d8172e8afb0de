// Lookup of the embedded resource tables: the program's own, then those added.
#include "platform/resource.h"

#include <vector>

#include "platform/component.h"

namespace {

// Finds a resource by its exact name, looking first in the program's own table and then in the
// added ones in the order they came, so an earlier table hides an equal name in a later one.
std::vector<TResourceTable>& ExtraTables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

const TResourceEntry* FindIn(const TResourceTable& table, const std::string& name) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (name == table.entries[i].name) return &table.entries[i];
  }
  return nullptr;
}

}  // namespace

void AddResourceTable(TResourceTable table) { ExtraTables().push_back(table); }

std::string_view FindResource(const std::string& name) {
  const TResourceEntry* entry = FindIn(ProgramResources(), name);
  const auto& extra = ExtraTables();
  for (auto table = extra.begin(); !entry && table != extra.end(); ++table) {
    entry = FindIn(*table, name);
  }
  if (!entry) throw Exception("Resource not found: " + name);
  // The view refers to the table's own bytes, which are not copied.
  return {reinterpret_cast<const char*>(entry->data), entry->size};
}
