/*
 * Runs the game's windowed `play` command as a separate process and judges it by its exit status,
 * its output and the files it leaves behind. The tests that get as far as a window call
 * PlayOffscreen first and give each run its own temporary folder, so records and logs don't mix
 * between tests. Each such run is given a short time limit through --after or --bench and must
 * exit with status 0 before its results are read. One test hands the recording it made to the
 * headless `sim` command, which ties the two commands together.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>
#include <string>

#include "holdout_process.h"

namespace holdout::test {

TEST(PlayCommand, SavesAScreenshotOfTheRunningGameAndQuits) {
    PlayOffscreen();
    TempDir dir;
    std::string shot = dir.Path() + "/shot.png";
    HoldoutRun run = RunHoldout({"play", "--scene", "StartScene", "--data-dir", dir.Path(), "--width", "400",
                                 "--height", "240", "--screenshot", shot, "--after", "1"});
    ASSERT_EQ(run.status, 0) << run.err;

    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels makes stb_image return packed RGB whatever the file holds, so pixel i
    // starts at byte i * 3. The channels variable receives the file's own count, which may differ.
    // The buffer belongs to the caller until stbi_image_free.
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels) << "no readable PNG at " << shot;
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 240);
    // Each pixel is packed into one integer so that a set can count distinct colours: (255, 128,
    // 0) becomes 0xFF8000. An image of one flat colour would give a count of 1 and fail.
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 3u) << "the title screen's background, title and buttons";
}

TEST(PlayCommand, TheBotTapsOnFromTheTitleInAWindowAndItsRecordingReplays) {
    PlayOffscreen();
    TempDir dir;
    const std::string recording = dir.Path() + "/bot.rec";
    // Four seconds leave at least 1.5 s after the bot's longest wait on the title for its tap to
    // change the scene.
    HoldoutRun run = RunHoldout({"play", "--scene", "StartScene", "--bot", "--data-dir", dir.Path(), "--width", "320",
                                 "--height", "200", "--record", recording, "--screenshot", dir.Path() + "/shot.png",
                                 "--after", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.Json()["scene"], "StartScene") << "the bot reads the title for at most 2.5 s, then taps";
}

TEST(PlayCommand, TheBotsRecordsAreKeptInMemoryWithoutADataDir) {
    PlayOffscreen();
    TempDir dir;
    // The default data folder is redirected into the temporary one, because this run gets no
    // --data-dir. The variable is unset before the first assertion, since a failing ASSERT leaves
    // the test at once and would carry the setting into later tests.
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    HoldoutRun run = RunHoldout({"play", "--scene", "ArenaDefense", "--bot", "--width", "200", "--height", "120",
                                 "--screenshot", dir.Path() + "/shot.png", "--after", "0.5"});
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/holdout/holdout.log")) << "the log is the game's";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/holdout/records.db")) << "the Defense arena stores its Mode";
}

TEST(PlayCommand, TheLogGoesToTheDataFolderAndToTheTerminalOnlyWhenVerbose) {
    PlayOffscreen();
    TempDir dir;
    const std::string adLine = "Advertesment platfrom is ready to be used.";  // the title starts the ad client
    // Both rounds use the same folder, and the quiet one comes first. If the second run appended
    // to the log, the ad line would be found at two places and the find and rfind positions would
    // differ.
    for (bool verbose : {false, true}) {
        std::vector<std::string> args{"play",
                                      "--scene",
                                      "StartScene",
                                      "--data-dir",
                                      dir.Path(),
                                      "--width",
                                      "200",
                                      "--height",
                                      "120",
                                      "--screenshot",
                                      dir.Path() + "/shot.png",
                                      "--after",
                                      "1"};
        if (verbose) args.push_back("--verbose");
        HoldoutRun run = RunHoldout(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string log = ReadAll(dir.Path() + "/holdout.log");
        EXPECT_NE(log.find(adLine), std::string::npos) << log;
        EXPECT_NE(log.find("audio: "), std::string::npos) << log;
        EXPECT_EQ(log.find(adLine), log.rfind(adLine)) << "each run starts the log afresh";
        // Comparing the search result with the flag covers both directions: the line must be on
        // the terminal in the verbose round and absent in the quiet one.
        EXPECT_EQ(run.err.find(adLine) != std::string::npos, verbose) << run.err;
        EXPECT_EQ(run.err.find("audio: ") != std::string::npos, verbose) << run.err;
    }
}

TEST(PlayCommand, BenchPlaysAsFastAsItCanAtTheLevelAskedAndPrintsItsFrameTimes) {
    PlayOffscreen();
    TempDir dir;
    HoldoutRun run = RunHoldout({"play", "--scene", "Arena", "--bot", "--data-dir", dir.Path(), "--width", "320",
                                 "--height", "180", "--bench", "1", "--graphics", "low"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json report = run.Json();
    ASSERT_TRUE(report.is_object()) << run.out;
    EXPECT_EQ(report["scene"], "Arena");
    EXPECT_EQ(report["graphics"], "low");
    EXPECT_EQ(report["width"], 320);
    EXPECT_GE(report["seconds"].get<double>(), 1.0);
    EXPECT_GT(report["frames"].get<int>(), 0);
    const nlohmann::json& ms = report["frame_ms"];
    EXPECT_GT(ms["p50"].get<double>(), 0);
    EXPECT_LE(ms["p50"].get<double>(), ms["p95"].get<double>());
    EXPECT_LE(ms["p95"].get<double>(), ms["p99"].get<double>());
    const double fps = report["frames"].get<double>() / report["seconds"].get<double>();
    // Rounding to a tenth shifts the printed rate by up to 0.05. Rounding at least one second to a
    // hundredth shifts the quotient by up to about 0.5 %, within the 1 % allowed. At 60 frames a
    // second the tolerance is 0.65.
    EXPECT_NEAR(report["fps"].get<double>(), fps, fps * 0.01 + 0.05) << "to a tenth, the seconds to a hundredth";
    for (const char* share : {"draw_share", "present_share"}) {
        EXPECT_GT(report[share].get<double>(), 0) << share;
        EXPECT_LT(report[share].get<double>(), 1) << share;
    }
    EXPECT_TRUE(report["renderer"].is_string());

    // Without --graphics, the stored choice.
    ASSERT_EQ(RunHoldout({"records", "--data-dir", dir.Path(), "--set", "GraphicsLevel=2"}).status, 0);
    // Only the reported level matters here, so the benchmark is asked for zero seconds. The folder
    // is the one the records command has just written to, and the stored 2 must come back as
    // "high".
    HoldoutRun stored = RunHoldout(
        {"play", "--scene", "Arena", "--data-dir", dir.Path(), "--width", "320", "--height", "180", "--bench", "0"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.Json()["graphics"], "high");
}

TEST(PlayCommand, RefusesAnUnknownSceneBeforeOpeningAWindow) {
    // No offscreen setup is needed, as the scene name is refused first. Status 2 sets this refusal
    // apart from a successful run's 0.
    HoldoutRun run = RunHoldout({"play", "--scene", "NoSuchScene"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("NoSuchScene"), std::string::npos) << run.err;
}

}  // namespace holdout::test
