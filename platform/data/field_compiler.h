#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/compiled_tree.h"
#include "platform/data/content_error.h"

namespace holdout::data {

struct CompileContext;

// A path a reference field names; resolved once the whole tree's objects are known.
struct PathRequest {
    Place at;  // kept: the request outlives the places it was read at
    std::string path;
    size_t index = 0;                                // in the setter's targets, or its listeners
    const ComponentSlotAccess* component = nullptr;  // component reference: the object must carry one
    const TypeDescription* listenerType = nullptr;   // listener: the object must carry this type
};

// One configured field, checked and converted: a value to set at once, or references to set
// once the tree exists (with the paths they still need). Neither for a null reference.
struct CompiledField {
    std::optional<ValueSetter> value;
    std::optional<ReferenceSetter> reference;
    std::vector<PathRequest> paths;
};

CompiledField CompileField(const FieldDescription& field, const nlohmann::json& value, const Place& at,
                           CompileContext& context);

}  // namespace holdout::data
