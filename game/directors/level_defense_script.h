#pragma once

#include "game/directors/wave_director.h"

namespace holdout {

// The Defense arena's director: the waves of WaveDirector with faster tightening, its own
// heavy table, no doors opened, and a low band that starts at two points and grows to four.
// It marks the stored mode as Defense before its first frame, drops no supplies, and stores
// its counters under the Defense records.
class LevelDefenseScript : public WaveDirector {
public:
    static constexpr const char* kTypeName = "LevelDefenseScript";

    TemplateRef hitTemplate;  // configured only; nothing reads it
    // Points the next low-band wave uses: 2, then 3, then 4 for good.
    int aaaaa = 2;

    LevelDefenseScript();

    Kind DirectorKind() const override { return Kind::Defense; }

    // Stores "Mode" = 1 and destroys the title's carried-over sound object ("s1").
    void Start() override;
    // Does nothing: this arena drops no supplies; its countdown still reloads.
    void SpawnAmmo() override {}

    static void Describe(TypeBuilder<LevelDefenseScript>& t);

private:
    // The growing wave: the first aaaaa points, skipping any that is gone.
    void SpawnLowWave() override;
};

}  // namespace holdout
