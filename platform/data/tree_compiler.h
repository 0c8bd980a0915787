#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/type_description.h"
#include "platform/data/compiled_tree.h"
#include "platform/data/content_error.h"
#include "platform/data/known_names.h"

namespace holdout::data {

class TemplateLibrary;
class TypeProbe;

struct CompileContext {
    const TypeRegistry& types;
    TypeProbe& probe;
    TemplateLibrary& templates;
    // Lines about values that load but look wrong (outside their field's range).
    std::vector<std::string> warnings;
    ProblemList* problems = nullptr;    // set while checking: list every problem and go on
    const KnownNames* names = nullptr;  // what naming fields may name; null checks none
};

// A scene file, {"objects": [OBJECT, ...]}: paths start at its root objects.
std::shared_ptr<const CompiledTree> CompileScene(const nlohmann::json& file, const Place& top, CompileContext& context);
// A template file, one OBJECT: paths start at that root ("." is the root itself).
std::shared_ptr<const CompiledTree> CompileTemplate(const nlohmann::json& file, const Place& top,
                                                    CompileContext& context);

}  // namespace holdout::data
