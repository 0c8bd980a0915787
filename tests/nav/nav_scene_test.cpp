/*
 * Loads small scenes into a World with Physics and Navigation and checks the mesh that comes out
 * of their colliders. The scene sources create dormant objects, LoadSceneNow turns them into a
 * running scene, and the tests then judge the mesh by FindPath and by the lines Navigation logs. A
 * mesh taken from the memory cache logs nothing, so the tests empty that cache before any load
 * whose log line they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_settings.h"
#include "platform/nav/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace holdout::test {
namespace {

// "Yard": a floor with a 2 x 2 x 2 box and navigation settings; "Bare": the floor alone.
class Yards : public SceneSource {
public:
    std::vector<std::string> names{"Yard", "Bare"};
    const std::vector<std::string>& SceneNames() const override { return names; }
    bool BuildScene(World& world, const std::string& name) override {
        // Centred half its thickness below zero, so its top is at height 0, where the paths start
        // and end.
        AddBox(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        if (name == "Bare") return true;
        AddBox(world, "Crate", {0, 1, 0}, {2, 2, 2});
        Object* navigation = world.CreateDormantObject("Navigation");
        static_cast<NavMeshSettings*>(AddDormantComponent<NavMeshSettings>(*navigation))->agentRadius = 1;
        return true;
    }

private:
    // Takes the full size, as BoxCollider does, so the crate of size 2 centred at height 1 stands
    // on the floor.
    static void AddBox(World& world, const char* name, Vec3 position, Vec3 size) {
        Object* object = world.CreateDormantObject(name);
        object->SetLocalPosition(position);
        static_cast<BoxCollider*>(AddDormantComponent<BoxCollider>(*object))->size = size;
    }
};

int NavigationLines(const Log& log) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& line) {
        return line.text.find("navigation mesh") != std::string::npos;
    }));
}

TEST(NavigationScenes, BuiltFromTheSceneOnLoadAgainFromTheCacheOnReloadAndNoneWithoutSettings) {
    ClearNavMeshCache();
    // Declared before the world, which keeps a pointer to it, so that it is destroyed after the
    // world.
    Yards scenes;
    World world;
    world.SetSceneSource(&scenes);
    world.Add<Physics>();
    Navigation& navigation = world.Add<Navigation>();

    ASSERT_TRUE(world.LoadSceneNow("Yard"));
    ASSERT_TRUE(navigation.HasMesh());
    EXPECT_FALSE(navigation.LastBuildWasCacheHit());
    EXPECT_EQ(NavigationLines(world.GetLog()), 1);
    // The scene's agentRadius of 1 keeps the path a unit clear of the crate.
    std::vector<Vec3> path = navigation.FindPath({-6, 0, 0}, {6, 0, 0});
    // The straight line from x = -6 to x = 6 runs through the crate, so a way round needs at least
    // one corner between its two ends.
    ASSERT_GE(path.size(), 3u);
    // The larger of |x| and |z| is the distance from the crate's centre measured in squares. Its
    // half size of 1 plus the radius of 1 makes 2; the check allows 0.2 less for the mesh's coarse
    // cells.
    for (Vec3 corner : path) EXPECT_GT(std::max(std::fabs(corner.x), std::fabs(corner.z)), 1.8f);

    ASSERT_TRUE(world.LoadSceneNow("Bare"));
    // The mesh of the scene before must not linger in one that has no settings.
    EXPECT_FALSE(navigation.HasMesh());
    EXPECT_TRUE(navigation.FindPath({-6, 0, 0}, {6, 0, 0}).empty());

    ASSERT_TRUE(world.LoadSceneNow("Yard"));
    EXPECT_TRUE(navigation.HasMesh());
    EXPECT_TRUE(navigation.LastBuildWasCacheHit());
    // The count covers all three loads, so it is still the one line of the first build.
    EXPECT_EQ(NavigationLines(world.GetLog()), 1) << "a cache hit logs nothing";
    EXPECT_EQ(navigation.FindPath({-6, 0, 0}, {6, 0, 0}), path);
}

// A floor with navigation settings and, standing at the origin, an enemy placed in the scene
// (its kinematic capsule and its agent) or a simulated crate.
class Camp : public SceneSource {
public:
    std::vector<std::string> names{"Walker", "Crate", "Empty"};
    const std::vector<std::string>& SceneNames() const override { return names; }
    bool BuildScene(World& world, const std::string& name) override {
        Object* floor = world.CreateDormantObject("Floor");
        floor->SetLocalPosition({0, -0.5f, 0});
        static_cast<BoxCollider*>(AddDormantComponent<BoxCollider>(*floor))->size = {20, 1, 20};
        AddDormantComponent<NavMeshSettings>(*world.CreateDormantObject("Navigation"));
        if (name == "Empty") return true;
        Object* body = world.CreateDormantObject(name);
        if (name == "Walker") {
            auto* capsule = static_cast<CapsuleCollider*>(AddDormantComponent<CapsuleCollider>(*body));
            // Half the height of 2.15, so the capsule's lower end touches the floor at 0.
            capsule->center = {0, 1.075f, 0};
            capsule->radius = 0.75f;
            capsule->height = 2.15f;
            static_cast<Rigidbody*>(AddDormantComponent<Rigidbody>(*body))->isKinematic = true;
            AddDormantComponent<NavMeshAgent>(*body);
        } else {
            body->SetLocalPosition({0, 1, 0});
            static_cast<BoxCollider*>(AddDormantComponent<BoxCollider>(*body))->size = {2, 2, 2};
            // Left at its defaults, so physics moves this body, unlike the walker's kinematic one.
            // Both kinds have to stay out of the mesh.
            AddDormantComponent<Rigidbody>(*body);
        }
        return true;
    }
};

// Returns the first line that starts with the build message, or an empty string if nothing was
// built.
std::string BuildLine(const Log& log) {
    for (const LogLine& line : log.Lines()) {
        if (line.text.rfind("navigation mesh built: ", 0) == 0) return line.text;
    }
    return "";
}

TEST(NavigationScenes, MovingBodiesPlacedInTheSceneAreLeftOutOfTheMesh) {
    Camp scenes;
    auto load = [&](World& world, const std::string& scene) {
        // Each world has to build its own mesh: a cache hit would leave no line to compare.
        ClearNavMeshCache();
        world.SetSceneSource(&scenes);
        world.Add<Physics>();
        world.Add<Navigation>();
        return world.LoadSceneNow(scene);
    };
    World empty;
    ASSERT_TRUE(load(empty, "Empty"));
    // If no line were logged at all, the comparisons below would match empty with empty and pass.
    ASSERT_FALSE(BuildLine(empty.GetLog()).empty());
    for (const std::string scene : {"Walker", "Crate"}) {
        World world;
        ASSERT_TRUE(load(world, scene));
        EXPECT_EQ(BuildLine(world.GetLog()), BuildLine(empty.GetLog()))
            << scene << ": the same polygons as the floor's";
        // Two points are just the start and the end. Had the body at the origin been cut out of
        // the mesh, the path along z = 0 would need corners to get round it.
        EXPECT_EQ(world.Get<Navigation>().FindPath({-6, 0, 0}, {6, 0, 0}).size(), 2u) << scene << ": straight across";
    }
    World walker;
    ASSERT_TRUE(load(walker, "Walker"));
    // One frame lets the agent take its place on the mesh. A hole under its own capsule would push
    // it out to the edge, away from the origin.
    walker.Frame(1.0f / 60);
    Vec3 at = walker.Find("Walker")->Position();
    // Only the distance along the ground counts; the height is left out.
    EXPECT_LT(std::hypot(at.x, at.z), 0.05f) << "it starts where it was placed, at " << at.x << ", " << at.z;
}

}  // namespace
}  // namespace holdout::test
