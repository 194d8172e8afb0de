// The lookup in resource tables, which each back end's FindResource ends with: the tables that
// AddResourceTable added come after the program's own resources (platform-internal).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/layout/resource.h"

// The bytes of the table's resource of that name, if it has one.
std::optional<std::string_view> FindInTable(const TResourceTable& table, const std::string& name);

// The bytes of the named resource of the added tables, the first added first; raises
// Exception("Resource not found: <name>") when none has it.
std::string_view FindAddedResource(const std::string& name);
