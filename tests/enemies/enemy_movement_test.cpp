// Enemies on a real navigation mesh: they walk round what stands in their way, keep to the
// ground, and spread around their target instead of piling into one point.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_rig.h"
#include "platform/nav/navigation.h"
#include "platform/physics/character_controller.h"

namespace holdout::test {
namespace {

// Twelve enemies face a player at the origin with a rock in between. The ground is centred at y
// -0.5 and one unit thick, so its top lies at y 0. The rock covers x -2 to 2 and z 5 to 7.
struct Field : ::testing::Test, EnemyRig {
    static constexpr Vec3 kRock{0, 1, 6};
    static constexpr Vec3 kRockHalf{2, 1, 1};
    TestTarget* player = nullptr;
    std::vector<AIController*> enemies;

    void SetUp() override {
        Object* ground = world.CreateObject("Ground");
        ground->SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        Object* rock = world.CreateObject("Rock");
        rock->SetLocalPosition(kRock);
        rock->AddComponent<BoxCollider>()->size = kRockHalf * 2;
        world.CreateObject("NavMesh")->AddComponent<NavMeshSettings>();
        Object* body = world.CreateDormantObject("Player");
        auto* mover = body->AddComponent<CharacterController>();
        // Half the height, which puts the capsule's foot at the object's own position on the
        // ground.
        mover->center = {0, 0.9f, 0};
        mover->radius = 0.4f;
        mover->height = 1.8f;
        player = body->AddComponent<TestTarget>();
        world.Wake(*body);
        // Ground and rock must exist before the mesh is built. The enemies come afterwards, when
        // there is a mesh to walk on.
        ASSERT_TRUE(world.Get<Navigation>().Rebuild());
        // One unit apart from x -5.5 to 5.5; the four between -1.5 and 1.5 have the rock straight
        // ahead.
        for (int i = 0; i < 12; ++i) enemies.push_back(AddEnemy({-5.5f + i, 0, 12}));
    }
};

TEST_F(Field, EnemiesWalkRoundTheRockKeepToTheGroundAndSpreadAroundTheTarget) {
    float lowest = 1, highest = -1;
    int inRock = 0;
    for (int frame = 0; frame < 20 * 50; ++frame) {
        world.Frame(kStep);
        for (AIController* enemy : enemies) {
            Vec3 p = enemy->GetObject().Position();
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            // Tests the enemy's position, not its body's width, against the rock's footprint.
            if (std::fabs(p.x - kRock.x) < kRockHalf.x && std::fabs(p.z - kRock.z) < kRockHalf.z) ++inRock;
        }
    }
    EXPECT_EQ(inRock, 0);
    EXPECT_GT(lowest, -0.05f) << "sinks";
    EXPECT_LT(highest, 0.3f) << "flies";
    // Shows that enemies did arrive; standing still would also have kept them out of the rock.
    EXPECT_GT(player->strikes, 0);

    std::vector<Vec3> standing;
    for (AIController* enemy : enemies) standing.push_back(enemy->GetObject().Position());
    // Larger than any distance possible on the 40 by 40 ground, so the first pair replaces it.
    float closest = 100;
    for (size_t a = 0; a < standing.size(); ++a) {
        for (size_t b = a + 1; b < standing.size(); ++b)
            closest = std::min(closest, Distance(standing[a], standing[b]));
    }
    EXPECT_GT(closest, 0.7f) << "piled into one point";
    world.Frame(kStep);
    // Sums the length of every step rather than the net shift, so moving back and forth does not
    // cancel out.
    float travelled = 0;  // over one second of standing and striking
    for (int frame = 0; frame < 50; ++frame) {
        std::vector<Vec3> before;
        for (AIController* enemy : enemies) before.push_back(enemy->GetObject().Position());
        world.Frame(kStep);
        for (size_t i = 0; i < enemies.size(); ++i)
            travelled += Distance(before[i], enemies[i]->GetObject().Position());
    }
    EXPECT_LT(travelled / enemies.size(), 0.5f) << "jitters while it stands";
}

}  // namespace
}  // namespace holdout::test
