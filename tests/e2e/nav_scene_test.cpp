// A scene of terrain, static boxes and agents loads, builds its navigation mesh and runs headless.
#include <gtest/gtest.h>

#include "holdout_process.h"

namespace holdout::test {
namespace {

TEST(NavScene, TerrainBoxesAndAgentsRunUnderSim) {
    TempDir dir;
    dir.Write("content/build.json", R"({"scenes": ["Yard"]})");
    dir.Write("content/scenes/Yard.json", R"({"objects": [
        {"name": "Terrain", "components": [
            {"type": "TerrainCollider", "size": [40, 4, 40], "resolution": 9,
             "heights": [0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0, 0,0,0.2,0.2,0,0,0,0,0,
                         0,0,0.2,0.4,0.2,0,0,0,0, 0,0,0,0.2,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,
                         0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0]},
            {"type": "Renderer", "shape": "terrain", "size": [40, 4, 40]}]},
        {"name": "Rock", "position": [20, 1, 20], "components": [
            {"type": "BoxCollider", "size": [3, 2, 3]}, {"type": "Renderer", "size": [3, 2, 3]}]},
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4}]},
        {"name": "Walker", "tag": "Enemy", "position": [5, 0, 5], "components": [
            {"type": "NavMeshAgent", "speed": 2}]},
        {"name": "Walker2", "tag": "Enemy", "position": [30, 0, 30], "components": [
            {"type": "NavMeshAgent", "speed": 3}]}
    ]})");
    HoldoutRun run = RunHoldout({"--content", dir.Path() + "/content", "sim", "--seconds", "2", "--inspect",
                                 "NavMeshAgent", "--data-dir", dir.Path() + "/data"});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json s = run.Json();
    EXPECT_EQ(s["counts"]["Enemy"], 2);
    ASSERT_FALSE(s["inspect"]["NavMeshAgent"].is_null());
    EXPECT_EQ(s["inspect"]["NavMeshAgent"]["speed"], 2.0);
    bool built = false;
    for (const auto& line : s["log_lines"]) {
        std::string text = line.get<std::string>();
        built = built || text.rfind("navigation mesh built: ", 0) == 0;
        EXPECT_EQ(text.rfind("warning", 0), std::string::npos) << text;
    }
    EXPECT_TRUE(built) << s["log_lines"].dump();
}

}  // namespace
}  // namespace holdout::test
