/*
 * Makes the audio component types known to a type registry.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"

namespace holdout {

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<AudioSource>(); }

}  // namespace holdout
