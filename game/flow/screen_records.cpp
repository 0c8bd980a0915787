/*
 * Two steps the screens share: one carries the stored volume to the audio listener, at full volume
 * when none is stored, the other clears one mode's current counters before a new match.
 */
#include "game/flow/screen_records.h"

#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

void ApplyStoredVolume(World& world) {
    float volume = world.Get<RecordStore>().GetFloat(record_keys::kAudioVolume, record_keys::kAudioVolumeDefault);
    world.Get<Audio>().SetListenerVolume(volume);
}

void ZeroCurrentCounters(RecordStore& records, const record_keys::ModeKeys& keys) {
    records.SetInt(keys.scores, 0);
    records.SetInt(keys.hs, 0);
    records.SetInt(keys.k, 0);
}

}  // namespace holdout
