/*
 * Checks when a trigger collider reports an entry, by listing the name of every object handed to
 * OnTriggerEnter and comparing that list after a number of physics steps. The fixture sets a
 * trigger box of side 2 at the origin and a kinematic sphere 10 units off. The tests bring bodies
 * in by placing them, by a character controller or by gravity. The final test turns to solid boxes
 * and the rule for ignored layer pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_scene.h"

namespace holdout::test {
namespace {

class EntryRecorder : public Component {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Component& otherCollider) override { entered.push_back(otherCollider.GetObject().name); }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* box = AddBox(world, "Pickup", {0, 0, 0}, {2, 2, 2});
        box->isTrigger = true;
        recorder = box->GetObject().AddComponent<EntryRecorder>();
        visitor = world.CreateObject("Visitor");
        visitor->SetLocalPosition({10, 0, 0});
        visitor->AddComponent<SphereCollider>();
        visitor->AddComponent<Rigidbody>()->isKinematic = true;
    }
    PhysicsWorld world;
    EntryRecorder* recorder = nullptr;
    Object* visitor = nullptr;
};

TEST_F(TriggerTest, ReportsOneEntryPerVisitNotOnePerStep) {
    RunSteps(world, 5);
    EXPECT_TRUE(recorder->entered.empty());

    visitor->SetLocalPosition({0.5f, 0, 0});
    RunSteps(world, 10);
    EXPECT_EQ(recorder->entered, std::vector<std::string>{"Visitor"});

    // Stepping while outside ends the overlap, so the return counts as a second visit with an
    // entry of its own.
    visitor->SetLocalPosition({10, 0, 0});
    RunSteps(world, 3);
    visitor->SetLocalPosition({-0.5f, 0, 0});
    RunSteps(world, 3);
    EXPECT_EQ(recorder->entered, (std::vector<std::string>{"Visitor", "Visitor"}));
}

TEST_F(TriggerTest, ACharacterControllerWalkingInCounts) {
    visitor->SetActive(false);
    Object* walker = world.CreateObject("Walker");
    walker->SetLocalPosition({-5, 0, 0});
    auto* mover = walker->AddComponent<CharacterController>();
    // Sixty moves of 0.1 from -5 reach x = 1 if nothing blocks; the box's near face is at -1.
    for (int i = 0; i < 60; ++i) {
        mover->Move({0.1f, 0, 0});
        world.Frame(World::kFixedDeltaTime);
    }
    EXPECT_GT(walker->localPosition.x, 0.5f);  // triggers do not block
    EXPECT_EQ(recorder->entered, std::vector<std::string>{"Walker"});
}

TEST_F(TriggerTest, AFallingTriggerBodyReportsTheGroundAndKeepsNoDuplicates) {
    AddTerrain(world, {-50, -5, -50});
    // At z = 20 the crate falls clear of the fixture's box, so the ground is all it can meet.
    Object* crate = world.CreateObject("Crate");
    crate->SetLocalPosition({0, 0, 20});
    auto* box = crate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    auto* entries = crate->AddComponent<EntryRecorder>();
    crate->AddComponent<Rigidbody>();
    RunSteps(world, 150);
    EXPECT_EQ(entries->entered, std::vector<std::string>{"Terrain"});
}

TEST_F(TriggerTest, TheLayerRuleAppliesToTriggers) {
    world.Get<Physics>().IgnoreLayerCollision(0, 3);
    visitor->layer = 3;
    // The same spot gives an entry in the first test, so an empty list here comes from the layer
    // rule.
    visitor->SetLocalPosition({0.5f, 0, 0});
    RunSteps(world, 5);
    EXPECT_TRUE(recorder->entered.empty());
}

// A dynamic box dropped on a static one: resting or passing, by the layer rule.
TEST(LayerRuleTest, IgnoredLayersPassThroughEachOther) {
    struct Case {
        int faller;
        int floor;
        bool ignore;
        bool passes;
    };
    // The last case ignores 8 with 10 while the floor is on 9, so the crate must still rest.
    const Case cases[] = {{8, 10, true, true}, {10, 8, true, true}, {8, 10, false, false}, {8, 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.faller << " on " << c.floor << " ignore " << c.ignore);
        PhysicsWorld world;
        Physics& physics = world.Get<Physics>();
        physics.IgnoreLayerCollision(8, 10, c.ignore);
        // Asked with the layers swapped, since the rule holds for the pair in either order.
        EXPECT_EQ(physics.GetIgnoreLayerCollision(10, 8), c.ignore);
        AddBox(world, "Floor", {0, 0, 0}, {10, 1, 10}, c.floor);
        BoxCollider* crate = AddBox(world, "Crate", {0, 2, 0}, {1, 1, 1}, c.faller);
        crate->GetObject().AddComponent<Rigidbody>();
        RunSteps(world, 100);
        if (c.passes) {
            EXPECT_LT(crate->GetObject().localPosition.y, -5);
        } else {
            // The floor's top is at 0.5 and the crate's half height is 0.5, so it rests at 1.
            EXPECT_NEAR(crate->GetObject().localPosition.y, 1.0f, 0.05f);
        }
    }
}

}  // namespace
}  // namespace holdout::test
