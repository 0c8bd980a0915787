// `holdout check-content` on copies of the game's content with mistakes planted in them:
// every problem is listed in one run, each where it was made; and the one that sim and play
// look for at start-up stops them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "content_copy.h"
#include "holdout_process.h"

namespace holdout::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs check-content, and sim for the start-up case, on the shipped content or on temporary copies
// of it whose JSON is edited first. ContentCopy hands each template or scene to a lambda, so a
// mistake is in place before the program starts and the original files stay as they were. Output
// is split into lines with their newlines dropped and matched one by one, which makes the order
// and number of problems part of what is tested.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CheckContentCommand, TheGamesContentHasNoProblem) {
    HoldoutRun run = RunHoldout({"check-content", HOLDOUT_CONTENT_DIR});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The folder is printed back just as it was given, so this matches whatever path the build
    // defines.
    EXPECT_EQ(run.out, std::string(HOLDOUT_CONTENT_DIR) + ": no problems\n");
}

// The component entry of that type in an object entry.
nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    // Returns a reference into the object, so what the caller assigns or erases changes the copied
    // content itself.
    for (nlohmann::json& component : object["components"]) {
        if (component["type"] == type) return component;
    }
    // An entry without the component ends the test here, since otherwise the mistake would never
    // be planted.
    throw std::runtime_error("no " + type + " on '" + object.value("name", "") + "'");
}

TEST(CheckContentCommand, FiveMistakesOfDifferentKindsAreListedInOneRun) {
    ContentCopy copy;
    copy.EditTemplate("Enemy2", [](nlohmann::json& enemy) {
        nlohmann::json& controller = ComponentOf(enemy, "AIController");
        // The value moves to the misspelled name and the right name goes away. That still has to
        // give one problem, not a second one for the absent aiSpeed, or the list would be longer
        // than five.
        controller["aiSpead"] = controller["aiSpeed"];
        controller.erase("aiSpeed");
    });
    copy.EditTemplate("Enemy3",
                      [](nlohmann::json& enemy) { ComponentOf(enemy, "AISounds")["dieSound"] = "brute_death"; });
    copy.EditScene("StartScene", [](nlohmann::json& scene) {
        ComponentOf(SceneObject(scene, "ModeSelectButton"), "SceneLoader")["sceneName"] = "Modes";
    });
    copy.EditScene("ArenaDefense", [](nlohmann::json& scene) {
        for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
            // The Director has several components; those without spawn points are passed over.
            if (!component.contains("spawnPoints")) continue;
            // A spawn point is given by object name, so the object of that name is moved while the
            // list stays valid. Index 1 is the one the expected message names.
            nlohmann::json& point = SceneObject(scene, component["spawnPoints"][1].get<std::string>());
            point["position"] = {1000, 0, 1000};
        }
    });
    copy.EditTemplate("Enemy1", [](nlohmann::json& enemy) { ComponentOf(enemy, "AIController")["aiSpeed"] = -2; });

    HoldoutRun run = RunHoldout({"check-content", copy.Dir()});
    EXPECT_EQ(run.status, 2) << run.err;
    // The order is not that of the edits: Enemy1 is changed last but listed first, templates come
    // before scenes, and StartScene comes before ArenaDefense.
    EXPECT_THAT(
        Lines(run.out),
        ElementsAre(AllOf(StartsWith("content/templates/Enemy1.json: components["), HasSubstr("].aiSpeed: -2 is ")),
                    AllOf(StartsWith("content/templates/Enemy2.json: components["),
                          EndsWith("].aiSpead: no field 'aiSpead' on AIController; did you mean 'aiSpeed'?")),
                    AllOf(StartsWith("content/templates/Enemy3.json: components["),
                          HasSubstr("].dieSound: no sound 'brute_death'; the sounds are ")),
                    AllOf(StartsWith("content/scenes/StartScene.json: objects["),
                          EndsWith("].sceneName: no scene 'Modes'; the scenes are StartScene, ModeScene, "
                                   "Arena, ArenaDefense, ResultsScene, ArenaLevels")),
                    AllOf(StartsWith("content/scenes/ArenaDefense.json: Director.LevelDefenseScript.spawnPoints[1]: "),
                          HasSubstr(" at (1000, 0, 1000) is off the navigation mesh")),
                    "5 problems in " + copy.Dir()));
}

TEST(StartUp, AnArenaWithoutGroundUnderItsCrateAreaStopsTheRun) {
    ContentCopy copy;
    copy.EditScene("Arena", [](nlohmann::json& scene) {
        // Relies on the LevelScript being the Director's first component, as the message expected
        // below shows.
        SceneObject(scene, "Director")["components"][0]["ammoDropHeight"] = -60;
    });
    TempDir data;
    HoldoutRun run = RunHoldout({"--content", copy.Dir(), "sim", "--seconds", "1", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("content/scenes/Arena.json: Director.LevelScript: the crate area x 110-179, z "
                                   "160-219 has no ground under 81 of its 81 points tried"));
    // The run stops before any match summary is printed.
    EXPECT_THAT(run.out, IsEmpty());
}

}  // namespace
}  // namespace holdout::test
