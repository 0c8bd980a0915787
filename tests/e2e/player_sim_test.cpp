// The player in the game's own Survival arena, as `holdout sim` runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holdout_process.h"

namespace holdout::test {
namespace {

TEST(PlayerInTheArena, HoldingVerticalForTwoSecondsWalksTenUnitsAndTheSummaryShowsBothComponents) {
    TempDir data;
    // An unusual value is stored before the arena starts, so finding 20.5 in the controller later
    // shows that it was read from the records and isn't a default.
    ASSERT_EQ(RunHoldout({"records", "--data-dir", data.Path(), "--set", "RotateSpeed=20.5"}).status, 0);
    const std::string script = data.Write("walk.json", R"([{"t": 0, "axis": "Vertical", "value": 1, "for": 2}])");
    // Both runs use the same script and folder and differ only in length, so the difference
    // between their positions is the distance walked.
    auto run = [&](double seconds) {
        HoldoutRun result = RunHoldout({"sim", "--scene", "Arena", "--script", script, "--seconds",
                                        std::to_string(seconds), "--objects", "Player", "--inspect", "FPSController1",
                                        "--inspect", "PlayerHealth", "--data-dir", data.Path()});
        EXPECT_EQ(result.status, 0) << result.err;
        return result.Json();
    };
    const nlohmann::json start = run(0.01);  // one frame: no physics step yet
    // One second longer than the axis is held, so the player has stopped and "v" is back at 0 when
    // the summary is taken.
    const nlohmann::json walked = run(3);
    // The filter must select exactly one object, because element 0 is read next without another
    // check.
    ASSERT_EQ(walked["objects"].size(), 1u);
    const nlohmann::json& player = walked["objects"][0];
    EXPECT_EQ(player["name"], "FPSPlayer");
    const nlohmann::json& from = start["objects"][0]["position"];
    const nlohmann::json& to = player["position"];
    // Two seconds at 5 units a second make 10. The tolerance of 0.15 is 0.03 s of walking at that
    // speed, which leaves room for where the hold falls between physics steps.
    EXPECT_NEAR(to[2].get<double>() - from[2].get<double>(), 10, 0.15) << "forward is +z at the start point";
    EXPECT_NEAR(to[0].get<double>(), from[0].get<double>(), 1e-3);
    EXPECT_NEAR(to[1].get<double>(), from[1].get<double>(), 0.05) << "on the ground";

    const nlohmann::json& controller = walked["inspect"]["FPSController1"];
    // Only the presence of each field is checked here, so a field whose value is null passes too.
    // The values that matter are compared below.
    for (const char* field : {"moveSpeed", "rotateSpeed", "footstepSound", "FPSC", "h", "v", "mouseX", "mouseY",
                              "cameraRotateX", "move", "gravity", "t"}) {
        EXPECT_TRUE(controller.contains(field)) << field;
    }
    EXPECT_EQ(controller["rotateSpeed"], 20.5);
    EXPECT_EQ(controller["v"], 0);
    EXPECT_EQ(controller["FPSC"], "FPSPlayer");
    const nlohmann::json& health = walked["inspect"]["PlayerHealth"];
    for (const char* field : {"damageTexture", "damageSound", "dieSound", "currentHealth", "damageSoundTimer", "dSound",
                              "startPlayerDie"}) {
        EXPECT_TRUE(health.contains(field)) << field;
    }
    EXPECT_EQ(health["currentHealth"], 100);
    EXPECT_EQ(health["startPlayerDie"], true);
    // The search is case-sensitive and looks anywhere in the line. Printing the line itself on
    // failure shows which warning it was.
    for (const nlohmann::json& line : walked["log_lines"]) {
        EXPECT_EQ(line.get<std::string>().find("warning"), std::string::npos) << line;
    }
}

// An idle player is killed within the first minute or so; the stored "Mode" may name either
// director, as after a match of the other mode, yet the match ends in the arena's own.
TEST(PlayerInTheArena, DeathEndsTheMatchInEitherArenaWhateverModeIsStored) {
    struct Row {
        const char* scene;
        const char* killsKey;  // the key set the arena's director writes
    };
    // Two arenas times two stored modes make four matches, among them the two where the stored
    // mode belongs to the other arena.
    for (const Row& row : {Row{"Arena", "K"}, Row{"ArenaDefense", "KD"}}) {
        for (const char* mode : {"Mode=0", "Mode=1"}) {
            SCOPED_TRACE(std::string(row.scene) + " " + mode);
            // A new folder for each match means a kills key found at the end was written by this
            // match and not left by an earlier one.
            TempDir data;
            ASSERT_EQ(RunHoldout({"records", "--data-dir", data.Path(), "--set", mode}).status, 0);
            // The run stops as soon as the results screen loads. The 240 s are only an upper
            // limit, so a time below it shows that the match ended by itself.
            HoldoutRun run = RunHoldout({"sim", "--scene", row.scene, "--idle", "--seed", "1", "--seconds", "240",
                                         "--until-scene", "ResultsScene", "--data-dir", data.Path()});
            ASSERT_EQ(run.status, 0) << run.err;
            const nlohmann::json summary = run.Json();
            EXPECT_EQ(summary["scene"], "ResultsScene");
            EXPECT_LT(summary["time"].get<double>(), 240);
            EXPECT_TRUE(summary["records"].contains(row.killsKey)) << summary["records"];
        }
    }
}

}  // namespace
}  // namespace holdout::test
