// The Defense director's own behaviour: its low band grows from two points to four, no spawn
// opens a door, it marks the mode as Defense and drops no supplies. What it shares with the
// Survival director is in wave_director_test.cpp.
#include <gtest/gtest.h>

#include "arena.h"
#include "game/directors/level_defense_script.h"
#include "platform/physics/terrain_collider.h"

namespace holdout::test {
namespace {

using Placements = std::vector<Placement>;

struct DefenseWaves : ::testing::Test {
    Arena arena{5};
    LevelDefenseScript* director = arena.AddDirector<LevelDefenseScript>();

    Placements Wave(int aa, float spawnTime) {
        arena.ClearEnemies();
        director->a1 = 90;
        director->a2 = 95;
        director->aa = aa;
        director->spawnTime = spawnTime;
        director->SpawnRolledWave();
        return arena.Placements();
    }
};

TEST_F(DefenseWaves, LowBandWavesGrowFromTwoToFourPointsAndOnlyThey) {
    EXPECT_EQ(Wave(90, 25), (Placements{{0, "E1"}, {1, "E1"}}));
    EXPECT_EQ(Wave(99, 25).size(), 4u);  // a heavy wave leaves the count alone
    EXPECT_EQ(director->aaaaa, 3);
    EXPECT_EQ(Wave(0, 25), (Placements{{0, "E1"}, {1, "E1"}, {2, "E1"}}));
    EXPECT_EQ(Wave(93, 25).size(), 5u);  // an early pair wave uses every point
    EXPECT_EQ(Wave(50, 25), (Placements{{0, "E1"}, {1, "E1"}, {2, "E1"}, {3, "E1"}}));
    EXPECT_EQ(Wave(50, 25).size(), 4u);
    EXPECT_EQ(director->aaaaa, 4);
    EXPECT_EQ(arena.OpenedDoors(), 0);  // no spawn here moves a door
}

TEST_F(DefenseWaves, GrowingWaveSkipsAPointThatIsGone) {
    arena.world.Destroy(arena.points[1].Get());
    Random expected = arena.world.GetRandom();
    expected.Next();  // the template of point 0; the skipped point draws nothing
    EXPECT_EQ(Wave(0, 25), (Placements{{0, "E1"}}));
    EXPECT_EQ(director->aaaaa, 3);
    EXPECT_EQ(arena.world.GetRandom().Next(), expected.Next());
}

// A probe that reads the stored mode in its first frame's update.
class ModeAtFirstFrame : public Component {
public:
    void Update() override {
        if (seen < 0) seen = GetWorld().Get<RecordStore>().GetInt(record_keys::kMode, -1);
    }
    int seen = -1;
};

TEST(DefenseStart, StoresModeOneBeforeTheFirstFrameAndDropsTheTitleSound) {
    Arena arena;
    arena.Records().SetInt(record_keys::kMode, 0);
    auto* probe = arena.world.CreateObject("Probe")->AddComponent<ModeAtFirstFrame>();
    arena.world.CreateObject("s1");
    arena.AddDirector<LevelDefenseScript>();
    arena.world.Frame(1.0f / 60);
    EXPECT_EQ(probe->seen, 1);
    EXPECT_EQ(arena.world.Find("s1"), nullptr);
}

TEST(DefenseTimers, NoCrateIsEverDropped) {
    Arena arena;
    Object* terrain = arena.world.CreateObject("Terrain");
    terrain->SetLocalPosition({100, 0, 150});
    terrain->AddComponent<TerrainCollider>()->size = {90, 5, 80};
    auto* director = arena.AddDirector<LevelDefenseScript>();
    director->ammoList = {std::make_shared<NamedTemplate>("Crate", "Untagged")};
    int reloads = 0;
    for (int frame = 0; frame < 50 * 20; ++frame) {
        const float ta = director->ta;
        arena.world.Frame(0.05f);
        reloads += director->ta > ta ? 1 : 0;
    }
    EXPECT_EQ(reloads, 4);  // at about 1, 16, 31 and 46 s
    EXPECT_EQ(arena.world.Find("Crate"), nullptr);
    EXPECT_FALSE(arena.Placements().empty());
}

}  // namespace
}  // namespace holdout::test
