#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/type_description.h"

namespace holdout {

// The names that fields of each use may hold (the generated sounds and textures, the clips
// and state machines), so that content naming something missing is refused where it is
// written. A use without an entry is not checked; scenes are checked against the build list.
using KnownNames = std::map<FieldUse, std::vector<std::string>>;

}  // namespace holdout
