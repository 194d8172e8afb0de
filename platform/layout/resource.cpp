// The resource tables added beside the program's own, for the resources a test embeds.
#include "platform/layout/resource_tables.h"

#include <vector>

#include "platform/component.h"

namespace {

std::vector<TResourceTable>& ExtraTables() {
  static std::vector<TResourceTable> tables;
  return tables;
}

}  // namespace

std::optional<std::string_view> FindInTable(const TResourceTable& table, const std::string& name) {
  for (std::size_t i = 0; i < table.count; ++i) {
    const TResourceEntry& entry = table.entries[i];
    if (name == entry.name) return std::string_view(reinterpret_cast<const char*>(entry.data), entry.size);
  }
  return std::nullopt;
}

void AddResourceTable(TResourceTable table) { ExtraTables().push_back(table); }

std::string_view FindAddedResource(const std::string& name) {
  for (const TResourceTable& table : ExtraTables()) {
    if (auto bytes = FindInTable(table, name)) return *bytes;
  }
  throw Exception("Resource not found: " + name);
}
