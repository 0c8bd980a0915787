// A scene of terrain, static boxes and agents loads, builds its navigation mesh and runs headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// The small valid scene: the terrain's 81 heights fill its 9 by 9 grid, and the two walkers differ
// in speed so that the summary shows which one was inspected.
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
    // The summary is not const, so looking up a missing key adds a null instead of failing. This
    // check turns that into a clear message.
    ASSERT_FALSE(s["inspect"]["NavMeshAgent"].is_null());
    // Two agents match the type; the speed of 2 shows that the one reported is Walker, the first
    // in the file, and not Walker2 with 3.
    EXPECT_EQ(s["inspect"]["NavMeshAgent"]["speed"], 2.0);
    bool built = false;
    for (const auto& line : s["log_lines"]) {
        std::string text = line.get<std::string>();
        // rfind with position 0 tries the start of the text alone, so this is a prefix test. What
        // follows the prefix is left open, and built stays true once one line has matched.
        built = built || text.rfind("navigation mesh built: ", 0) == 0;
        // The same prefix test turned round: no line may begin with "warning", though the word may
        // stand later in a line.
        EXPECT_EQ(text.rfind("warning", 0), std::string::npos) << text;
    }
    EXPECT_TRUE(built) << s["log_lines"].dump();
}

// The steps share one cache folder and build on each other: a run without the cache as the
// yardstick, one that fills it, one that reads it, then each file damaged in turn. Moving a step
// changes what the later ones find.
TEST(NavScene, TheArenasMeshIsKeptInTheCacheFolderReadBackWithTheSameRunAndBuiltAgainIfDamaged) {
    TempDir dir;
    const std::string cache = dir.Path() + "/cache";
    // CacheHomeForRuns passes this on to the runs because it differs from the value the test
    // program started with.
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    auto run = [&](std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"sim",       "--scene", "Arena",      "--bot",
                                      "--seconds", "3",       "--data-dir", dir.Path() + "/data"};
        args.insert(args.end(), extra.begin(), extra.end());
        HoldoutRun done = RunHoldout(args);
        EXPECT_EQ(done.status, 0) << done.err;
        nlohmann::json summary = done.Json();
        // Time on the real clock changes from run to run, and the summaries are compared whole,
        // log lines included.
        summary.erase("wall_ms");
        return summary;
    };
    // Those of the cache folder whose names begin with prefix.
    auto files = [&](const std::string& prefix = "") {
        std::vector<std::filesystem::path> found;
        std::error_code none;
        // With an error_code a missing folder gives the end iterator instead of an exception, so
        // before the first write the list is simply empty.
        std::filesystem::directory_iterator it(cache + "/holdout", none);
        for (; it != std::filesystem::directory_iterator(); ++it) {
            if (it->path().filename().string().starts_with(prefix)) found.push_back(it->path());
        }
        return found;
    };

    const nlohmann::json built = run({"--no-cache"});
    EXPECT_TRUE(files().empty()) << "--no-cache neither reads nor writes";
    // The folder is still empty, so this run builds the mesh and writes it, and must not differ in
    // its summary from the uncached one.
    EXPECT_EQ(run(), built);
    ASSERT_EQ(files("navmesh-").size(), 1u);
    ASSERT_EQ(files().size(), 2u) << "the mesh and the note of passed start-up checks";
    EXPECT_EQ(run(), built) << "read back";

    const std::string mesh = files("navmesh-")[0].string();
    // The temporary stream closes at the end of the statement, so the damaged file is complete on
    // disk before the next run opens it.
    std::ofstream(mesh, std::ios::binary | std::ios::trunc) << "not a mesh";
    nlohmann::json damaged = run();
    std::vector<std::string> lines = damaged["log_lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "navigation mesh cache: " + mesh + ": cut short, so it is built again");
    // Takes out the cache's own message so that the rest can be compared with the yardstick.
    damaged["log_lines"].erase(0);
    EXPECT_EQ(damaged, built) << "one line more, and the same run";
    // Had the damaged run not replaced the file, the message would come up again here and the
    // summaries would differ.
    EXPECT_EQ(run(), built) << "written again";

    // The note of passed checks likewise, and --no-cache does not read it.
    const std::string note = files("start-up-checks")[0].string();
    std::ofstream(note, std::ios::trunc) << "not a note";
    // This run neither reports the damaged note nor mends it, which is why the next one still
    // finds it and logs the line.
    EXPECT_EQ(run({"--no-cache"}), built);
    damaged = run();
    lines = damaged["log_lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "start-up check cache: " + note + ": not a note of passed checks, so they run again");
    damaged["log_lines"].erase(0);
    EXPECT_EQ(damaged, built);
    EXPECT_EQ(run(), built) << "written again";
    // Later runs in this process go back to the test program's shared cache folder.
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace holdout::test
