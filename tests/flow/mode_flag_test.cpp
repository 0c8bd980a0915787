/*
 * Follows the mode flag from a scene to its readers: loading an arena sets ModeScript::m from the
 * ArenaModeFlag on its first object, later objects copy it, and DirectorKindForFlag chooses a
 * director from it. Object order matters, since a reader that ran before the flag was set would
 * copy the previous arena's value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "code_scenes.h"
#include "game/flow/arena_mode_flag.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game_world.h"

namespace holdout::test {
namespace {

// Copies the flag as it is enabled, as a weapon does at its set-up.
class FlagReader : public Component {
public:
    static constexpr const char* kTypeName = "FlagReader";
    void OnEnable() override { seen = ModeScript::m; }
    // Matches no expected value, so a reader that was never enabled fails the check.
    int seen = -1;
};

// Both objects stay dormant until the load wakes them, so m holds its value before the flag
// component starts.
void BuildArena(World& world, int flag) {
    Object* first = world.CreateDormantObject("ArenaMode");
    static_cast<ArenaModeFlag*>(AddDormantComponent<ArenaModeFlag>(*first))->m = flag;
    AddDormantComponent<FlagReader>(*world.CreateDormantObject("Weapon"));
}

TEST(ModeFlag, EachArenaSetsItBeforeItsWeaponsCopyIt) {
    CodeScenes scenes;
    scenes.Add("Arena", [](World& w) { BuildArena(w, 0); });
    scenes.Add("ArenaDefense", [](World& w) { BuildArena(w, 1); });
    GameWorld world;
    world.SetSceneSource(&scenes);
    // Starting at 1 makes the first Arena load prove that 0 is written too; the alternating scenes
    // then make each load replace the other mode's value.
    ModeScript::m = 1;  // as the process starts
    for (auto [scene, expected] : {std::pair{"Arena", 0}, {"ArenaDefense", 1}, {"Arena", 0}, {"ArenaDefense", 1}}) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        EXPECT_EQ(world.FindFirst<FlagReader>()->seen, expected) << scene;
    }
}

TEST(ModeFlag, TheGameArenasSetItOnTheirFirstObject) {
    for (auto [scene, expected] : {std::pair{"Arena", 0}, {"ArenaDefense", 1}, {"ArenaLevels", 2}}) {
        std::ifstream file(std::string(HOLDOUT_CONTENT_DIR) + "/scenes/" + scene + ".json");
        nlohmann::json objects = nlohmann::json::parse(file, nullptr, false)["objects"];
        ASSERT_TRUE(objects.is_array() && !objects.empty()) << scene;
        nlohmann::json flag;
        for (const nlohmann::json& component : objects[0].value("components", nlohmann::json::array())) {
            if (component["type"] == ArenaModeFlag::kTypeName) flag = component;
        }
        ASSERT_TRUE(flag.is_object()) << scene << ": no ArenaModeFlag on the first object";
        // A flag component that leaves m out counts as 0, which is right for Arena but fails for
        // the other two scenes.
        EXPECT_EQ(flag.value("m", 0), expected) << scene;
    }
}

TEST(ModeFlag, KillsGoToTheDirectorOfTheFlagsArena) {
    using Kind = MatchDirector::Kind;
    const std::pair<int, Kind> cases[] = {
        {ModeScript::kSurvival, Kind::Survival},
        {ModeScript::kDefense, Kind::Defense},
        {ModeScript::kLevels, Kind::Levels},
        {3, Kind::Defense},  // as every non-zero flag once did
        {-1, Kind::Defense},
    };
    for (auto [flag, kind] : cases) EXPECT_EQ(DirectorKindForFlag(flag), kind) << flag;
}

}  // namespace
}  // namespace holdout::test
