// The content check on copies of the game's content with spawn and supply points planted
// where they cannot work: each gives one line naming the point, and the game's own content
// gives none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "content_copy.h"

namespace holdout::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Edits a scene's JSON in a throwaway copy of the content, runs ContentProblems over that copy and
// compares the returned lines with expected ones. ProblemsWith is the shared path: it registers
// the types, lets the test's lambda edit the scene and returns the lines found. The lambdas also
// build the expected text, because the names and coordinates in it come from the scene being
// edited. DirectorPoint finds a point by its director's field, while Box and Pen add obstacles.
// This first test sets the baseline, since a problem already in the content would show up beside
// the planted ones.
TEST(CheckContent, TheGamesContentHasNoProblem) {
    RegisterAllTypes();
    EXPECT_THAT(ContentProblems(HOLDOUT_CONTENT_DIR), IsEmpty());
}

// Entry index of a director's list of points, as its scene file places it: the path and the
// entry holding its position (the arenas' points stand on the ground, under no moved parent).
struct PointEntry {
    // A copy of the name, so it can still be read after the scene has been changed.
    std::string path;
    // Points into the scene's own JSON, so writing through it edits the scene. Box appends to the
    // objects array, which may move its entries, so use this pointer before planting walls and not
    // after.
    nlohmann::json* entry;
    // Returns the numbers by value: coordinates taken before a move still hold the old place
    // afterwards, and the tests work out the new one from them.
    std::array<float, 3> At() const { return (*entry)["position"].get<std::array<float, 3>>(); }
};

// Takes the first of the Director's components that has the field, so the caller need not know the
// script's type or its place in the list. An index past the end of the list yields null, and
// reading that as a string throws.
PointEntry DirectorPoint(nlohmann::json& scene, const std::string& field, size_t index) {
    for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
        if (component.contains(field)) {
            const std::string path = component[field][index].get<std::string>();
            return {path, &SceneObject(scene, path)};
        }
    }
    // Fails the test by name when the field is gone, rather than handing back an entry that
    // belongs to nothing.
    throw std::runtime_error("no director with " + field);
}

// A box collider standing on the ground at (x, z).
void Box(nlohmann::json& scene, float x, float z, float width, float depth, float height = 3) {
    // The position is the middle of the box, so half the height puts its base at y 0: the default
    // height of 3 is placed at 1.5.
    scene["objects"].push_back({{"name", "Wall"},
                                {"position", {x, height / 2, z}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {width, height, depth}}}}}});
}

// A closed pen of walls 3 high around (x, z), inside across inside.
void Pen(nlohmann::json& scene, float x, float z, float inside = 8) {
    // With 8 inside, the walls are centred 4.25 out and 0.5 thick, so they run from 4 to 4.5 on
    // each side. A length of 9 reaches 4.5 both ways, which closes the corners; a shorter wall
    // would leave a gap to walk through.
    const float wall = inside / 2 + 0.25f, length = inside + 1;
    Box(scene, x - wall, z, 0.5f, length);
    Box(scene, x + wall, z, 0.5f, length);
    Box(scene, x, z - wall, length, 0.5f);
    Box(scene, x, z + wall, length, 0.5f);
}

// Writes a point as the problem lines do. A stream drops trailing zeros, giving 0.1 and 1400,
// where std::to_string would give 0.100000 and match nothing.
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
    // The edit has to run within this call: the tests' lambdas fill in local strings by reference,
    // and those are read as soon as the problems come back.
    copy.EditScene(scene, plant);
    return ContentProblems(copy.Dir());
}

// Stops at the open bracket so that each test adds its own index and the rest of the line.
const std::string kDefense = "content/scenes/ArenaDefense.json: Director.LevelDefenseScript.spawnPoints[";

TEST(MisplacedPoints, ASpawnPointInMidAirOrInsideAnObstacleIsOneLineEach) {
    std::string air, rock;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry first = DirectorPoint(scene, "spawnPoints", 0), second = DirectorPoint(scene, "spawnPoints", 1);
        // Only the height changes, so the point hangs over the ground it used to stand on. Raised
        // by 3, it is reported as 2.8 up, because the height is measured from a walkable surface
        // about 0.2 above the old position.
        auto [x0, y0, z0] = first.At();
        (*first.entry)["position"] = {x0, y0 + 3, z0};
        auto [x1, y1, z1] = second.At();
        Box(scene, x1, z1, 3, 3, 1.5f);  // too low to walk under, too small to walk on
        air = kDefense + "0]: '" + first.path + "' at " + At(x0, y0 + 3, z0) +
              " stands 2.8 units above the ground it would walk on; place it on the ground";
        // The distance to walkable ground is left out of the expected text, so this line is
        // matched by its start and its end.
        rock = kDefense + "1]: '" + second.path + "' at " + At(x1, y1, z1) + " stands ";
    });
    // Exactly two lines are accepted, in the order of the points' indices.
    EXPECT_THAT(problems,
                ElementsAre(air, AllOf(StartsWith(rock), EndsWith(" units from walkable ground, inside a "
                                                                  "wall or obstacle; move it into the open"))));
}

TEST(MisplacedPoints, ASpawnPointOffTheArenaIsOffTheMesh) {
    std::string line;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry point = DirectorPoint(scene, "spawnPoints", 2);
        // A shift of 1000 along x leaves the arena behind, while y and z stay as they were.
        auto [x, y, z] = point.At();
        (*point.entry)["position"] = {x + 1000, y, z};
        line = kDefense + "2]: '" + point.path + "' at " + At(x + 1000, y, z) +
               " is off the navigation mesh: " + "nothing walkable near " + At(x + 1000, y, z) +
               "; place it on open ground";
    });
    EXPECT_THAT(problems, ElementsAre(line));
}

TEST(MisplacedPoints, APennedInSpawnPointHasNoWayToThePlayerNorToTheGate) {
    std::string start;
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        PointEntry point = DirectorPoint(scene, "spawnPoints", 3);
        auto [x, y, z] = point.At();
        // The pen leaves 8 units of open ground around the point. It therefore still stands on the
        // mesh, and what fails is the walk out: one line for the player's start, then one for the
        // gate.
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
        Pen(scene, x, z, 20);  // enemies strike the gate from a few units away, over a low wall too
        // Reads the first component directly, so the script with the spawn points has to stay
        // first on the Director.
        points = SceneObject(scene, "Director")["components"][0]["spawnPoints"].size();
    });
    // Counts the gate lines instead of matching the whole list, so other problems that the big pen
    // may cause do not matter here.
    const auto gateLines = std::count_if(problems.begin(), problems.end(), [](const std::string& line) {
        return line.find(" has no way to the gate: the walk ends ") != std::string::npos;
    });
    EXPECT_EQ(static_cast<size_t>(gateLines), points) << ::testing::PrintToString(problems);
}

TEST(MisplacedPoints, APlayerStartOffTheArenaIsNamedOnce) {
    std::vector<std::string> problems = ProblemsWith("ArenaDefense", [&](nlohmann::json& scene) {
        // The spawn points are checked for a way to this start as well, yet one line is expected,
        // not one more for each point that cannot reach it.
        SceneObject(scene, "FPSPlayer")["position"] = {145, 0.1, 1400};
    });
    EXPECT_THAT(problems, ElementsAre("content/scenes/ArenaDefense.json: FPSPlayer: the player's start at (145, 0.1, "
                                      "1400) is off the navigation mesh; move it onto walkable ground"));
}

TEST(MisplacedPoints, SupplyPointsNeedGroundBelowAndAWayFromThePlayer) {
    std::string nothing, penned;
    std::vector<std::string> problems = ProblemsWith("ArenaLevels", [&](nlohmann::json& scene) {
        PointEntry first = DirectorPoint(scene, "ammoSpawnPoints", 0),
                   second = DirectorPoint(scene, "ammoSpawnPoints", 1);
        // Moved sideways at its old height, so what is missing is the ground underneath.
        auto [x0, y0, z0] = first.At();
        (*first.entry)["position"] = {x0 + 1000, y0, z0};
        auto [x1, y1, z1] = second.At();
        // The coordinates are read before the walls are added, since adding them may move the
        // entry that second points to.
        Pen(scene, x1, z1);
        const std::string at = "content/scenes/ArenaLevels.json: Director.LevelScript1.ammoSpawnPoints[";
        nothing = at + "0]: '" + first.path + "' at " + At(x0 + 1000, y0, z0) +
                  " has no ground within 100 units below; place it over the arena";
        penned = at + "1]: '" + second.path + "' at " + At(x1, y1, z1) +
                 " cannot be reached from the player's start: the walk ends ";
    });
    EXPECT_THAT(problems, ElementsAre(nothing, StartsWith(penned)));
}

TEST(MisplacedCrates, ACrateAreaOffTheTerrainOrInsideOutIsOneLine) {
    const std::string at = "content/scenes/Arena.json: Director.LevelScript: the crate area x ";
    // Returns the edit as a function that holds its own copies of the two limits; references would
    // dangle, as area has returned by the time the edit runs.
    auto area = [](int minX, int maxX) {
        return [=](nlohmann::json& scene) {
            for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
                if (component["type"] != "LevelScript") continue;
                component["ammoAreaMinX"] = minX;
                component["ammoAreaMaxX"] = maxX;
            }
        };
    };
    EXPECT_THAT(ProblemsWith("Arena", area(2000, 2030)),
                ElementsAre(StartsWith(at + "2000-2030, z 160-219 has no ground under 81 of its 81 points tried (the "
                                            "first at x 2000, z 160) within 50 units below height 15; move the area")));
    // With 179 above 110 there is no area to try points in, so the crossed limits are reported
    // alone, without a line about missing ground.
    EXPECT_THAT(ProblemsWith("Arena", area(179, 110)),
                ElementsAre(at + "179-110, z 160-219 has a minimum above its maximum; give each ammoAreaMin at most "
                                 "its ammoAreaMax"));
}

}  // namespace
}  // namespace holdout::test
