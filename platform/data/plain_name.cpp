/*
 * Refuses names that could act as paths, so that a name can be joined into a content file path;
 * ".." is refused even inside a name, as in "a..b", while "Gate.v2" passes.
 */
#include "platform/data/plain_name.h"

#include <string>

#include "platform/core/printable.h"

namespace holdout::data {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

void RequirePlainName(std::string_view name, std::string_view kind, const Place& at) {
    if (IsPlainName(name)) return;
    at.Fail("expected a plain " + std::string(kind) + " name (no '/', '\\', '..' or leading '.'), not '" +
            Printable(name) + "'");
}

}  // namespace holdout::data
