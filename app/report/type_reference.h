#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/type_description.h"

namespace holdout {

// The reference of the described component types, for content authors, read from their type
// descriptions alone: each type's fields (kind, configured or working, unit and range, default,
// what a name in it names, the note), operations, message receivers and named routines. The
// types are those of names, in that order.

// {"TYPE": {"fields": [{"name", "kind", "role", "unit", "min", "max", "default", "names",
// "note"}], "operations": [...], "receivers": [...], "routines": [...]}}; absent keys for
// what a field does not have.
nlohmann::json TypeReferenceJson(const TypeRegistry& types, const std::vector<std::string>& names);
// For a terminal: a block per type, a line per field.
std::string TypeReferenceText(const TypeRegistry& types, const std::vector<std::string>& names);
// content/REFERENCE.md: every registered type, after a table of how content writes each kind.
std::string TypeReferenceMarkdown(const TypeRegistry& types);

}  // namespace holdout
