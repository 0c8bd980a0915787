#pragma once

#include <string_view>

#include "platform/data/content_error.h"

namespace holdout::data {

// Scene and template names are names, not paths: not empty, no '/', '\\' or "..", and no
// leading '.' (which would also hide the file).
bool IsPlainName(std::string_view name);

// Fails at `at` unless name is plain; kind is "scene" or "template".
void RequirePlainName(std::string_view name, std::string_view kind, const Place& at);

}  // namespace holdout::data
