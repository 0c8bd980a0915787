#pragma once

#include <string>

#include "platform/data/known_names.h"

namespace holdout {

// What the game's naming fields may name: the generated sounds of the data folder, the clips
// and state machines of contentDir, the generated textures.
KnownNames GameKnownNames(const std::string& contentDir);

}  // namespace holdout
