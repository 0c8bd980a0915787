// A crate the Survival director drops, walked into under `holdout sim`.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// A seed whose first crate is a run crate a few steps from the start point.
constexpr const char* kSeed = "358";

// Three runs share one seed, and what the first run measures steers the others. An idle run finds
// where the crate lands, a scripted walk is computed from that position, and the same walk is run
// again for longer.
TEST(PickupsInTheArena, WalkingIntoADroppedRunCrateTakesItAndBoostsTheRun) {
    TempDir data;
    // The status is checked with EXPECT because gtest's ASSERT macros return without a value,
    // which a lambda returning JSON does not allow.
    auto run = [&](const std::string& script, double seconds) {
        HoldoutRun result = RunHoldout({"sim", "--scene", "Arena", "--seed", kSeed, "--script", script, "--seconds",
                                        std::to_string(seconds), "--objects", "*", "--inspect", "FPSController1",
                                        "--inspect", "RunPickup", "--data-dir", data.Path()});
        EXPECT_EQ(result.status, 0) << result.err;
        return result.Json();
    };
    // Yields a null value when no object has the name, which is why the caller checks is_array()
    // before indexing the crate's position.
    auto find = [](const nlohmann::json& summary, const std::string& name) {
        for (const nlohmann::json& o : summary["objects"]) {
            if (o["name"] == name) return o["position"];
        }
        return nlohmann::json();
    };
    const std::string idle = data.Write("idle.json", "[]");
    const nlohmann::json landed = run(idle, 5);
    const nlohmann::json crate = find(landed, "RunCrate");
    ASSERT_TRUE(crate.is_array()) << "seed " << kSeed << " no longer drops a run crate first";
    const nlohmann::json start = find(landed, "FPSPlayer");
    EXPECT_LT(crate[1].get<double>(), 0.5) << "landed on the terrain";
    EXPECT_EQ(landed["inspect"]["RunPickup"]["parashut"], nullptr);
    EXPECT_EQ(landed["inspect"]["RunPickup"]["take"], false);

    // Sideways to its line, then forward through it and a unit past: the walk speed is 5.
    const double across = crate[0].get<double>() - start[0].get<double>();
    const double ahead = crate[2].get<double>() - start[2].get<double>();
    ASSERT_GT(ahead, 1) << "the crate lies ahead of the start point";
    nlohmann::json walk = nlohmann::json::array();
    walk.push_back({{"t", 5}, {"axis", "Horizontal"}, {"value", across > 0 ? 1 : -1}, {"for", std::abs(across) / 5}});
    walk.push_back({{"t", 5.1 + std::abs(across) / 5}, {"axis", "Vertical"}, {"value", 1}, {"for", (ahead + 1) / 5}});
    // The run ends 0.4 s after the forward walk stops. With the crate 2 across and 4 ahead, the
    // sideways walk lasts from 5 to 5.4, the forward walk from 5.5 to 6.5, and the end is 5.5 + 7
    // / 5 = 6.9.
    const double end = 5.5 + (std::abs(across) + ahead + 1) / 5;
    const nlohmann::json taken = run(data.Write("walk.json", walk.dump()), end);
    EXPECT_EQ(taken["inspect"]["RunPickup"]["take"], true);
    EXPECT_EQ(taken["inspect"]["FPSController1"]["moveSpeed"], 8) << "the run boost";
    const nlohmann::json past = find(taken, "FPSPlayer");
    EXPECT_GT(past[2].get<double>(), crate[2].get<double>()) << "walked through it";
    // The walk is repeated from the first frame, not continued, so the pickup happens again at the
    // same moment before the extra 2.5 s pass.
    EXPECT_EQ(run(data.Write("walk.json", walk.dump()), end + 2.5)["inspect"]["RunPickup"], nullptr)
        << "gone two seconds after it was taken";
}

}  // namespace
}  // namespace holdout::test
