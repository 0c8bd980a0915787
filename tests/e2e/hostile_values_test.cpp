// Values a scene file can hold that no sensible scene would: the run goes on, never crashes.
#include <gtest/gtest.h>

#include <cmath>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Each object breaks its component's numbers in another way. The game runs in its own process, so
// a crash comes back as a nonzero status instead of ending the test program.
TEST(HostileValues, OutOfRangeFieldsRunWithoutACrash) {
    TempDir dir;
    dir.Write("content/build.json", R"({"scenes": ["Edge"]})");
    // The numbers are legal JSON and fit 32-bit types singly; trouble starts in arithmetic. A
    // resolution of 2000000000 fits an int but its square does not, and 1e30 squared is past a
    // float's range.
    dir.Write("content/scenes/Edge.json", R"({"objects": [
      {"name": "Terrain", "components": [
        {"type": "TerrainCollider", "size": [-5, 0, 1e30], "resolution": 2000000000},
        {"type": "Renderer", "shape": "terrain"}]},
      {"name": "Box", "scale": [0, 0, 0], "components": [
        {"type": "BoxCollider", "size": [-1, 0, 0]}, {"type": "Rigidbody", "mass": -5}]},
      {"name": "Capsule", "components": [
        {"type": "CapsuleCollider", "radius": 0, "height": -3}, {"type": "Rigidbody", "mass": 0}]},
      {"name": "FarAway", "position": [1e30, -1e30, 1e38], "components": [
        {"type": "SphereCollider", "radius": -1}, {"type": "Rigidbody", "mass": 1e30}]},
      {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 0, "nearClipPlane": -1, "farClipPlane": 0}]},
      {"name": "Navigation", "components": [{"type": "NavMeshSettings"}]},
      {"name": "Agent", "components": [{"type": "NavMeshAgent", "speed": -1, "radius": 0}]},
      {"name": "Slider", "components": [{"type": "Slider", "minValue": 5, "maxValue": -5, "value": 1e30}]},
      {"name": "Door", "components": [{"type": "DoorAnimation", "yTime": 1e30, "doorTransform": "Door"}]}
    ]})");
    HoldoutRun run = RunHoldout({"--content", dir.Path() + "/content", "sim", "--seconds", "2", "--objects", "*",
                                 "--inspect", "Slider", "--data-dir", dir.Path() + "/data"});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json s = run.Json();
    // Two seconds at 60 frames a second: the run kept its full length.
    EXPECT_EQ(s["frames"], 120);
    // Nothing has gone to NaN or infinity (which the summary would print as null).
    ASSERT_EQ(s["objects"].size(), 9u);
    // The size check above matters here, since an empty list would pass this loop unseen.
    // is_number comes first because get<double> throws on null.
    for (const nlohmann::json& object : s["objects"]) {
        for (const nlohmann::json& coordinate : object["position"]) {
            EXPECT_TRUE(coordinate.is_number() && std::isfinite(coordinate.get<double>())) << object.dump();
        }
    }
    // The order of clamping shows: min(max(1e30, 5), -5) gives -5, while max(min(1e30, -5), 5)
    // would give 5.
    EXPECT_EQ(s["inspect"]["Slider"]["value"], -5.0) << "held to its (crossed) range";
    EXPECT_NE(run.err.find("navigation mesh not built"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace holdout::test
