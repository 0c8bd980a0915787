#pragma once

#include "platform/core/type_description.h"

namespace holdout {

// Enters the audio module's component types (AudioSource) in registry.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace holdout
