// The content check on copies of the game's content with mistakes planted in them: every
// problem is listed in one run, each where it was made, and the game's own content has none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "content_copy.h"
#include "holdout_process.h"

namespace holdout::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CheckContent, TheGamesContentHasNoProblem) {
    RegisterAllTypes();
    EXPECT_THAT(ContentProblems(HOLDOUT_CONTENT_DIR), IsEmpty());
    HoldoutRun run = RunHoldout({"check-content", HOLDOUT_CONTENT_DIR});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, std::string(HOLDOUT_CONTENT_DIR) + ": no problems\n");
}

// The component entry of that type in an object entry.
nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& component : object["components"]) {
        if (component["type"] == type) return component;
    }
    throw std::runtime_error("no " + type + " on '" + object.value("name", "") + "'");
}

TEST(CheckContent, FiveMistakesOfDifferentKindsAreListedInOneRun) {
    ContentCopy copy;
    copy.EditTemplate("Enemy2", [](nlohmann::json& enemy) {
        nlohmann::json& controller = ComponentOf(enemy, "AIController");
        controller["aiSpead"] = controller["aiSpeed"];
        controller.erase("aiSpeed");
    });
    copy.EditTemplate("Enemy3", [](nlohmann::json& enemy) { ComponentOf(enemy, "AISounds")["dieSound"] = "brute_death"; });
    copy.EditScene("StartScene", [](nlohmann::json& scene) {
        ComponentOf(SceneObject(scene, "ModeSelectButton"), "SceneLoader")["sceneName"] = "Modes";
    });
    copy.EditScene("ArenaDefense", [](nlohmann::json& scene) {
        for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
            if (!component.contains("spawnPoints")) continue;
            nlohmann::json& point = SceneObject(scene, component["spawnPoints"][1].get<std::string>());
            point["position"] = {1000, 0, 1000};
        }
    });
    copy.EditScene("Arena", [](nlohmann::json& scene) {
        nlohmann::json& director = ComponentOf(SceneObject(scene, "Director"), "LevelScript");
        director["ammoAreaMinX"] = 2000;
        director["ammoAreaMaxX"] = 2030;
    });

    HoldoutRun run = RunHoldout({"check-content", copy.Dir()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_THAT(Lines(run.out),
                ElementsAre(AllOf(StartsWith("content/templates/Enemy2.json: components["),
                                  EndsWith("].aiSpead: no field 'aiSpead' on AIController; did you mean 'aiSpeed'?")),
                            AllOf(StartsWith("content/templates/Enemy3.json: components["),
                                  HasSubstr("].dieSound: no sound 'brute_death'; the sounds are ")),
                            AllOf(StartsWith("content/scenes/StartScene.json: objects["),
                                  EndsWith("].sceneName: no scene 'Modes'; the scenes are StartScene, ModeScene, "
                                           "Arena, ArenaDefense, ResultsScene, ArenaLevels")),
                            StartsWith("content/scenes/Arena.json: Director.LevelScript: the crate area x 2000-2030, z "
                                       "160-219 has no ground under "),
                            AllOf(StartsWith("content/scenes/ArenaDefense.json: Director.LevelDefenseScript.spawnPoints[1]: "),
                                  HasSubstr(" at (1000, 0, 1000) is off the navigation mesh")),
                            "5 problems in " + copy.Dir()));
}

// Entry index of a director's list of points, as its scene file places it: the path and the
// entry holding its position (the arenas' points stand on the ground, under no moved parent).
struct PointEntry {
    std::string path;
    nlohmann::json* entry;
    std::array<float, 3> At() const { return (*entry)["position"].get<std::array<float, 3>>(); }
};

PointEntry DirectorPoint(nlohmann::json& scene, const std::string& field, size_t index) {
    for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
        if (component.contains(field)) {
            const std::string path = component[field][index].get<std::string>();
            return {path, &SceneObject(scene, path)};
        }
    }
    throw std::runtime_error("no director with " + field);
}

// A box collider standing on the ground at (x, z).
void Box(nlohmann::json& scene, float x, float z, float width, float depth, float height = 3) {
    scene["objects"].push_back({{"name", "Wall"},
                                {"position", {x, height / 2, z}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {width, height, depth}}}}}});
}

// A closed pen of walls 3 high around (x, z), 8 across inside.
void Pen(nlohmann::json& scene, float x, float z) {
    Box(scene, x - 4.25f, z, 0.5f, 9);
    Box(scene, x + 4.25f, z, 0.5f, 9);
    Box(scene, x, z - 4.25f, 9, 0.5f);
    Box(scene, x, z + 4.25f, 9, 0.5f);
}

std::string At(float x, float y, float z) {
    auto number = [](float v) {
        std::ostringstream text;
        text << v;
        return text.str();
    };
    return "(" + number(x) + ", " + number(y) + ", " + number(z) + ")";
}

// The problems of a copy of the content whose scene plant changed.
std::vector<std::string> ProblemsWith(const std::string& scene, const std::function<void(nlohmann::json&)>& plant) {
    RegisterAllTypes();
    ContentCopy copy;
    copy.EditScene(scene, plant);
    return ContentProblems(copy.Dir());
}

const std::string kDefense = "content/scenes/ArenaDefense.json: Director.LevelDefenseScript.spawnPoints[";

TEST(MisplacedPoints, ASpawnPointInMidAirOrInsideAnObstacleIsOneLineEach) {
    std::string air, rock;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry first = DirectorPoint(scene, "spawnPoints", 0), second = DirectorPoint(scene, "spawnPoints", 1);
        auto [x0, y0, z0] = first.At();
        (*first.entry)["position"] = {x0, y0 + 3, z0};
        auto [x1, y1, z1] = second.At();
        Box(scene, x1, z1, 3, 3, 1.5f);  // too low to walk under, too small to walk on
        air = kDefense + "0]: '" + first.path + "' at " + At(x0, y0 + 3, z0) +
              " stands 2.8 units above the ground it would walk on; place it on the ground";
        rock = kDefense + "1]: '" + second.path + "' at " + At(x1, y1, z1) + " stands ";
    });
    EXPECT_THAT(problems, ElementsAre(air, AllOf(StartsWith(rock), EndsWith(" units from walkable ground, inside a "
                                                                            "wall or obstacle; move it into the open"))));
}

TEST(MisplacedPoints, ASpawnPointOffTheArenaIsOffTheMesh) {
    std::string line;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry point = DirectorPoint(scene, "spawnPoints", 2);
        auto [x, y, z] = point.At();
        (*point.entry)["position"] = {x + 1000, y, z};
        line = kDefense + "2]: '" + point.path + "' at " + At(x + 1000, y, z) + " is off the navigation mesh: " +
               "nothing walkable near " + At(x + 1000, y, z) + "; place it on open ground";
    });
    EXPECT_THAT(problems, ElementsAre(line));
}

TEST(MisplacedPoints, APennedInSpawnPointHasNoWayToThePlayerNorToTheGate) {
    std::string start;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry point = DirectorPoint(scene, "spawnPoints", 3);
        auto [x, y, z] = point.At();
        Pen(scene, x, z);
        start = kDefense + "3]: '" + point.path + "' at " + At(x, y, z);
    });
    EXPECT_THAT(problems, ElementsAre(StartsWith(start + " has no way to the player's start: the walk ends "),
                                      StartsWith(start + " has no way to the gate: the walk ends ")));
}

TEST(MisplacedPoints, APennedInGateIsOutOfEveryEnemysReach) {
    size_t points = 0;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        auto [x, y, z] = SceneObject(scene, "Gate")["position"].get<std::array<float, 3>>();
        Pen(scene, x, z);
        points = SceneObject(scene, "Director")["components"][0]["spawnPoints"].size();
    });
    ASSERT_EQ(problems.size(), points) << ::testing::PrintToString(problems);
    for (const std::string& line : problems) EXPECT_THAT(line, HasSubstr(" has no way to the gate: the walk ends "));
}

TEST(MisplacedPoints, APlayerStartOffTheArenaIsNamedOnce) {
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        SceneObject(scene, "FPSPlayer")["position"] = {145, 0.1, 1400};
    });
    EXPECT_THAT(problems, ElementsAre("content/scenes/ArenaDefense.json: FPSPlayer: the player's start at (145, 0.1, "
                                      "1400) is off the navigation mesh; move it onto walkable ground"));
}

TEST(MisplacedPoints, SupplyPointsNeedGroundBelowAndAWayFromThePlayer) {
    std::string nothing, penned;
    std::vector<std::string> problems = ProblemsWith("ArenaLevels", [&](nlohmann::json& scene) {
        PointEntry first = DirectorPoint(scene, "ammoSpawnPoints", 0), second = DirectorPoint(scene, "ammoSpawnPoints", 1);
        auto [x0, y0, z0] = first.At();
        (*first.entry)["position"] = {x0 + 1000, y0, z0};
        auto [x1, y1, z1] = second.At();
        Pen(scene, x1, z1);
        const std::string at = "content/scenes/ArenaLevels.json: Director.LevelScript1.ammoSpawnPoints[";
        nothing = at + "0]: '" + first.path + "' at " + At(x0 + 1000, y0, z0) +
                  " has no ground within 100 units below; place it over the arena";
        penned = at + "1]: '" + second.path + "' at " + At(x1, y1, z1) +
                 " cannot be reached from the player's start: the walk ends ";
    });
    EXPECT_THAT(problems, ElementsAre(nothing, StartsWith(penned)));
}

TEST(StartUp, AnArenaWithoutGroundUnderItsCrateAreaStopsTheRun) {
    ContentCopy copy;
    copy.EditScene("Arena", [](nlohmann::json& scene) {
        SceneObject(scene, "Director")["components"][0]["ammoDropHeight"] = -60;
    });
    TempDir data;
    HoldoutRun run = RunHoldout({"--content", copy.Dir(), "sim", "--seconds", "1", "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("content/scenes/Arena.json: Director.LevelScript: the crate area x 110-179, z "
                                   "160-219 has no ground under 81 of its 81 points tried"));
    EXPECT_THAT(run.out, IsEmpty());
}

}  // namespace
}  // namespace holdout::test
