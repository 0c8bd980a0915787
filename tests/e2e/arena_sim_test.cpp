// The arenas as the program runs them: `holdout sim` over the game's own content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/directors/wave_patterns.h"
#include "holdout_process.h"

namespace holdout::test {
namespace {

// The game's content with the enemy templates cut down to tagged placeholders that stand where
// they are placed: these runs watch the directors' schedule over long idle matches, which
// enemies that hunt would end at the first wave.
class StandingEnemiesContent {
public:
    StandingEnemiesContent() {
        std::filesystem::copy(HOLDOUT_CONTENT_DIR, Path(), std::filesystem::copy_options::recursive);
        for (const char* name : {"Enemy1", "Enemy2", "Enemy3"}) {
            dir_.Write(std::string("content/templates/") + name + ".json",
                       std::string(R"({"name": ")") + name + R"(", "tag": "Enemy"})");
        }
    }
    std::string Path() const { return dir_.Path() + "/content"; }

private:
    TempDir dir_;
};

const StandingEnemiesContent& DirectorContent() {
    static const StandingEnemiesContent content;
    return content;
}

struct ArenaRun {
    nlohmann::json summary;
    const nlohmann::json& Director(const std::string& type) const { return summary["inspect"][type]; }
    int Count(const std::string& tag) const { return summary["counts"].value(tag, 0); }
    int NotEnemies() const { return Count("all") - Count("Enemy"); }
};

// An idle run of the scene; extra may name a seed.
ArenaRun Sim(const std::string& scene, double seconds, const std::string& director, const TempDir& data,
             const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{
        "--content", DirectorContent().Path(), "sim",       "--scene", scene,        "--idle",
        "--seconds", std::to_string(seconds),  "--inspect", director,  "--data-dir", data.Path()};
    args.insert(args.end(), extra.begin(), extra.end());
    HoldoutRun run = RunHoldout(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return {run.Json()};
}

// About when wave n (counted from 1) comes: one second in, then every interval as it stood
// when the previous wave began. Each wave comes a frame or two later than this, since a
// countdown acts in the frame after the one that takes it to zero.
double WaveTime(int n) {
    double time = 1;
    for (int wave = 1; wave < n; ++wave) time += 25 - 0.2 * (wave - 1);
    return time;
}

struct WaveRow {
    int a1, a2;
    float spawnTime;
};

// Each run replays the same seeded match a little further; what one wave adds is the
// difference between the runs on either side of it.
TEST(SurvivalArena, EachWaveAddsThePatternOfItsRollAndTheTableTightensIt) {
    const WaveRow table[] = {{90, 95, 25.0f}, {83, 92, 24.8f}, {76, 89, 24.6f}, {69, 86, 24.4f}, {62, 83, 24.2f}};
    TempDir data;
    ArenaRun before = Sim("Arena", 0.9, "LevelScript", data);
    EXPECT_EQ(before.Count("Enemy"), 0);
    EXPECT_NEAR(before.Director("LevelScript")["t"].get<double>(), 0.1, 0.02);
    const int spawnPoints = static_cast<int>(before.Director("LevelScript")["spawnPoints"].size());
    ASSERT_GE(spawnPoints, 5);
    for (int n = 1; n <= 5; ++n) {
        const WaveRow& row = table[n - 1];
        ArenaRun after = Sim("Arena", WaveTime(n) + 0.5, "LevelScript", data);
        const nlohmann::json& director = after.Director("LevelScript");
        const int aa = director["aa"];
        const WaveBand band = BandOf(aa, row.a1, row.a2);
        const bool fullWave = band == WaveBand::Low || (band == WaveBand::Pair && row.spawnTime >= kRandomPairsBelow);
        EXPECT_EQ(after.Count("Enemy") - before.Count("Enemy"), fullWave ? spawnPoints : 4) << "wave " << n;
        EXPECT_EQ(director["a1"], row.a1 - 7) << "wave " << n;
        EXPECT_EQ(director["a2"], row.a2 - 3) << "wave " << n;
        EXPECT_NEAR(director["spawnTime"].get<float>(), row.spawnTime - 0.2f, 1e-4) << "wave " << n;
        EXPECT_NEAR(director["t"].get<double>(), row.spawnTime - 0.5, 0.25) << "wave " << n;
        before = after;
    }
}

TEST(SurvivalArena, FirstDropAboutASecondInAndAtMostOneCrateAnInterval) {
    TempDir data;
    EXPECT_EQ(Sim("Arena", 0.9, "LevelScript", data).Count("Crate"), 0);
    ArenaRun first = Sim("Arena", 1.1, "LevelScript", data);
    EXPECT_NEAR(first.Director("LevelScript")["ta"].get<double>(), 15 - 0.1, 0.05);
    EXPECT_LE(first.Count("Crate"), 1);
    ArenaRun later = Sim("Arena", 61.1, "LevelScript", data);  // five attempts in all
    EXPECT_LE(later.Count("Crate"), 5);
    EXPECT_GE(later.Count("Crate"), 1);
}

TEST(SurvivalArena, ThresholdsSettleAndTheIntervalReachesItsFloorAfterAHundredWaves) {
    TempDir data;
    const nlohmann::json atWave13 = Sim("Arena", WaveTime(13) - 0.5, "LevelScript", data).Director("LevelScript");
    EXPECT_EQ(atWave13["a1"], 10);  // the thresholds wave 13 rolls against
    EXPECT_EQ(atWave13["a2"], 59);
    const nlohmann::json atWave16 = Sim("Arena", WaveTime(16) - 0.5, "LevelScript", data).Director("LevelScript");
    EXPECT_EQ(atWave16["a1"], 10);
    EXPECT_EQ(atWave16["a2"], 50);
    EXPECT_NEAR(atWave16["spawnTime"].get<double>(), 22.0, 1e-4);
    const nlohmann::json after100 = Sim("Arena", WaveTime(100) + 4, "LevelScript", data).Director("LevelScript");
    EXPECT_NEAR(after100["spawnTime"].get<double>(), 4.99998, 1e-5);
    EXPECT_EQ(after100["a1"], 10);
    EXPECT_EQ(after100["a2"], 50);
}

TEST(DefenseArena, ModeIsOneFromTheFirstFrameWhateverWasStored) {
    TempDir data;
    ASSERT_EQ(RunHoldout({"records", "--data-dir", data.Path(), "--set", "Mode=0"}).status, 0);
    ArenaRun run = Sim("ArenaDefense", 0.01, "LevelDefenseScript", data);
    EXPECT_EQ(run.summary["frames"], 1);
    EXPECT_EQ(run.summary["records"]["Mode"], 1);
}

// Seed 2 rolls low-band waves first, so the wave grows 2, 3, 4 from the start.
TEST(DefenseArena, LowBandWavesGrowAndNoCrateIsEverDropped) {
    const std::vector<std::string> seed{"--seed", "2"};
    const WaveRow table[] = {{90, 95, 25.0f}, {80, 90, 24.8f}, {70, 85, 24.6f}, {60, 80, 24.4f}};
    TempDir data;
    ArenaRun before = Sim("ArenaDefense", 0.9, "LevelDefenseScript", data, seed);
    const int spawnPoints = static_cast<int>(before.Director("LevelDefenseScript")["spawnPoints"].size());
    ASSERT_GE(spawnPoints, 5);
    const int scenery = before.NotEnemies();
    std::vector<int> growingWaves;
    for (int n = 1; n <= 4; ++n) {
        const WaveRow& row = table[n - 1];
        ArenaRun after = Sim("ArenaDefense", WaveTime(n) + 0.5, "LevelDefenseScript", data, seed);
        const nlohmann::json& director = after.Director("LevelDefenseScript");
        const int added = after.Count("Enemy") - before.Count("Enemy");
        switch (BandOf(director["aa"], row.a1, row.a2)) {
            case WaveBand::Low: growingWaves.push_back(added); break;
            case WaveBand::Pair: EXPECT_EQ(added, row.spawnTime >= kRandomPairsBelow ? spawnPoints : 4); break;
            case WaveBand::Heavy: EXPECT_EQ(added, 4); break;
        }
        EXPECT_EQ(director["a1"], std::max(10, row.a1 - 10)) << "wave " << n;
        EXPECT_EQ(director["a2"], row.a2 - 5) << "wave " << n;
        EXPECT_EQ(after.NotEnemies(), scenery) << "wave " << n;
        before = after;
    }
    ASSERT_GE(growingWaves.size(), 3u);
    const std::vector<int> growing{2, 3, 4, 4};
    EXPECT_EQ(growingWaves, std::vector<int>(growing.begin(), growing.begin() + growingWaves.size()));
}

}  // namespace
}  // namespace holdout::test
