#pragma once

#include "game/flow/record_keys.h"

namespace holdout {

class World;
class RecordStore;

// The screens' volume step: the listener volume becomes the stored "AudioVolume".
void ApplyStoredVolume(World& world);
// Writes 0 to the mode's score, headshots and kills, in that order; best values stay.
void ZeroCurrentCounters(RecordStore& records, const record_keys::ModeKeys& keys);

}  // namespace holdout
