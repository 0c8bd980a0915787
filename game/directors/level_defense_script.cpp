/*
 * Sets up the shared wave director for the Defense arena: the constants go to the base
 * constructor, Start stores the mode, and SpawnLowWave supplies a low band that grows from call to
 * call.
 */
#include "game/directors/level_defense_script.h"

#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

constexpr HeavyTable kHeavyRows{{
    {3, 1, 3, 2},
    {1, 3, 2, 1},
    {2, 1, 3, 3},
    {2, 3, 1, 3},
}};

constexpr WaveRules kDefenseRules{record_keys::kDefense, 10, 5, kHeavyRows, false};

constexpr int kMostGrowingPoints = 4;

}  // namespace

LevelDefenseScript::LevelDefenseScript() : WaveDirector(kDefenseRules) {}

void LevelDefenseScript::Start() {
    GetWorld().Get<RecordStore>().SetInt(record_keys::kMode, record_keys::kModeDefense);
    DropCarriedTitleSound();
}

void LevelDefenseScript::SpawnLowWave() {
    // The list's size is a second bound, so an arena with fewer points than aaaaa gets a smaller
    // wave.
    for (int index = 0; index < aaaaa && index < static_cast<int>(spawnPoints.size()); ++index) {
        if (spawnPoints[index]) Spawn(index, 1);
    }
    // Raised after the spawn, so successive calls use 2, 3, 4 and 4 points; at 4, the sum 5 is cut
    // back to 4.
    aaaaa = aaaaa + 1 >= kMostGrowingPoints ? kMostGrowingPoints : aaaaa + 1;
}

void LevelDefenseScript::Describe(TypeBuilder<LevelDefenseScript>& t) {
    t.Field("hitTemplate", &LevelDefenseScript::hitTemplate, FieldRole::Configured, "unused");
    DescribeWaveFields(t, FieldRole::Working);
    t.Working("aaaaa", &LevelDefenseScript::aaaaa, "points of the next low-band wave, 2-4")
        .SceneCheck(&LevelDefenseScript::CheckWaveLists);
    DescribeWaveOperations(t);
}

}  // namespace holdout
