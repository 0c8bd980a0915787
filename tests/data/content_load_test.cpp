/*
 * Loads small content folders from JSON and checks the live objects a World builds from them. For
 * each fixture test, the setup writes the same scenes and templates, loads them through
 * Content::Load and hands the result to the world as its scene source; the test then builds a
 * scene or instantiates a template and inspects the objects. Those tests run twice, the parameter
 * being the answer to the loader's question whether this version loaded before. The last test
 * stands apart, with a folder of its own in which one template is broken.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/content.h"
#include "platform/data/field_json.h"
#include "temp_content.h"
#include "test_types.h"

namespace holdout::test {
namespace {

// A door template whose references point inside itself, a gate built from two doors, a
// bullet whose field names its own template, and a scene that uses them all.
constexpr const char* kDoor = R"({
  "name": "Door", "tag": "Door", "layer": 2, "position": [0, 0, 5], "rotation": [0, 90, 0],
  "components": [{"type": "Target", "health": 40}],
  "children": [{
    "name": "Spawn", "position": [0, 0, 1],
    "components": [{"type": "Probe", "follow": ".", "target": ".", "spawn": "Bullet",
                    "onHit": [{"target": ".", "component": "Target", "operation": "Hit"}]}]
  }]
})";
// Left takes its pose from the door template; Right overrides the position, which the tests expect
// at (4, 0, 0).
constexpr const char* kGate = R"({"name": "Gate", "children": [
  {"name": "Left", "template": "Door"},
  {"name": "Right", "template": "Door", "position": [4, 0, 0]}
]})";
// The field holds a reference to the template, not a nested instance, so naming itself does not
// make an endless build.
constexpr const char* kBullet = R"({"name": "Bullet", "components": [{"type": "Probe", "spawn": "Bullet"}]})";
// References such as "Doors/Door1/Spawn" go through children that only the template declares, so
// they can be resolved only once the template instances are in place. Gun stays the last entry
// because a test picks it as the last of the world's objects.
constexpr const char* kArena = R"({"objects": [
  {"name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2], "components": [{"type": "ArmoredTarget", "armor": 5}]},
  {"name": "Doors", "children": [
    {"name": "Door1", "template": "Door", "tag": "Exit", "position": [10, 0, 0],
     "components": [{"type": "Probe", "label": "extra"}],
     "children": [{"name": "Lamp"}]},
    {"name": "Gate", "template": "Gate"}
  ]},
  {"name": "Gun", "active": false, "components": [{
    "type": "Probe", "enabled": false,
    "flag": true, "count": -7, "speed": 2.5, "label": "bang", "offset": [1, 2, 3], "turn": [0, 90, 0],
    "tint": [1, 0, 0.5], "follow": "Doors/Door1/Spawn", "target": "Player", "spawn": "Door",
    "waypoints": ["Player", "Doors/Gate/Right/Spawn"], "targets": ["Player", "Doors/Door1"],
    "spawns": ["Door", "Bullet"], "draws": ["Door", {"template": "Bullet", "weight": 3}, {"template": "Gate"}],
    "counts": [1, 2, 3], "weights": [0.5, 1], "names": ["a", "b"], "points": [[1, 0, 0], [0, 1, 0]],
    "onHit": [{"target": "Player", "component": "ArmoredTarget", "operation": "Hit"}]
  }]}
]})";

// Each case for content loaded in full and for content that loaded before, whose scenes and
// templates compile only when first built.
struct LoadedContent : ::testing::TestWithParam<bool> {
    // Members are destroyed from the bottom up: the world goes before the content it holds by raw
    // pointer, and the folder is removed last.
    TempContent files;
    TypeRegistry types = TestTypes();
    std::unique_ptr<Content> content;
    World world;

    void SetUp() override {
        files.Write("build.json", R"({"scenes": ["Arena", "Empty"]})");
        files.Write("scenes/Arena.json", kArena);
        files.Write("scenes/Empty.json", R"({"objects": []})");
        files.Write("templates/Door.json", kDoor);
        files.Write("templates/Gate.json", kGate);
        files.Write("templates/Bullet.json", kBullet);
        std::string error, askedFor;
        // Captures a local of SetUp by reference, so it must not be called after SetUp returns.
        auto loadedBefore = [&](const std::string& version) {
            askedFor = version;
            return GetParam();
        };
        // "Empty" is the scene to be built first and is compiled during the load even if the
        // content loaded before. Naming it leaves Arena uncompiled in the WhenBuilt runs until a
        // test asks for it. A failed assertion here keeps the test body from running.
        content = Content::Load(files.Dir(), types, error, {}, {loadedBefore, "Empty"});
        ASSERT_NE(content, nullptr) << error;
        // The version put to the callback has to be the one the content reports afterwards.
        ASSERT_EQ(askedFor, content->Version());
        world.SetSceneSource(content.get());
    }

    // Follows names downward: the first through world.Find, each later one among the children of
    // the object before it, so {"Doors", "Door1", "Spawn"} ends at the door's child. Gives null at
    // the first name not found, and for an empty list.
    Object* Path(std::initializer_list<const char*> names) {
        Object* object = nullptr;
        for (const char* name : names) {
            object = object ? object->FindChild(name) : world.Find(name);
            if (!object) return nullptr;
        }
        return object;
    }
};

// Compares by the angle between the rotations, since their components carry rounding from the
// conversion out of Euler angles.
void ExpectRotation(Quat actual, Vec3 eulerDegrees) { EXPECT_LT(Angle(actual, Quat::Euler(eulerDegrees)), 0.01f); }

TEST_P(LoadedContent, SceneBuildsObjectsComponentsAndReferencesByPath) {
    EXPECT_EQ(content->SceneNames(), (std::vector<std::string>{"Arena", "Empty"}));
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    // Player, Doors and Gun; both template instances sit below Doors.
    EXPECT_EQ(world.RootObjects().size(), 3u);

    Object* player = Path({"Player"});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 3);
    EXPECT_EQ(player->localPosition, Vec3(1, 2, 3));
    ExpectRotation(player->localRotation, {0, 90, 0});
    EXPECT_EQ(player->localScale, Vec3(2, 2, 2));
    auto* armored = player->GetComponent<ArmoredTarget>();
    ASSERT_NE(armored, nullptr);
    EXPECT_EQ(armored->health, 100);  // a derived type describes only its own fields
    EXPECT_EQ(armored->armor, 5);
    EXPECT_TRUE(armored->awoken);

    // The gun is inactive and its probe disabled: built, configured, not woken.
    Object* gunObject = world.AllObjects().back();
    // Confirms that the last object is the scene's last entry before the checks below rely on it.
    ASSERT_EQ(gunObject->name, "Gun");
    EXPECT_FALSE(gunObject->ActiveSelf());
    auto* gun = gunObject->GetComponent<Probe>();
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->Enabled());
    EXPECT_EQ(gun->follow.Get(), Path({"Doors", "Door1", "Spawn"}));
    // The JSON names only the object "Player"; a Ref<Target> field ends at the component on it,
    // here one of the derived type.
    EXPECT_EQ(gun->target.Get(), armored);
    EXPECT_EQ(gun->spawn, content->FindTemplate("Door"));
    ASSERT_EQ(gun->waypoints.size(), 2u);
    EXPECT_EQ(gun->waypoints[0].Get(), player);
    // This path crosses two templates: Right comes from Gate, and Spawn from the Door inside it.
    EXPECT_EQ(gun->waypoints[1].Get(), Path({"Doors", "Gate", "Right", "Spawn"}));
    ASSERT_EQ(gun->targets.size(), 2u);
    EXPECT_EQ(gun->targets[0].Get(), armored);
    EXPECT_EQ(gun->targets[1].Get(), Path({"Doors", "Door1"})->GetComponent<Target>());
    ASSERT_EQ(gun->draws.size(), 3u);
    EXPECT_EQ(gun->draws[1].source, content->FindTemplate("Bullet"));
    EXPECT_EQ(gun->draws[1].weight, 3);
    // An entry written without a weight counts as 1.
    EXPECT_EQ(gun->draws[2].weight, 1);
    ExpectRotation(gun->turn, {0, 90, 0});
    // Describing the probe does not give back the scene's text exactly: a path shrinks to the
    // object's name ("Doors/Door1/Spawn" to "Spawn"), the tint gains its alpha of 1, a draw of
    // weight 1 becomes a bare name, and the working field _elapsed appears.
    nlohmann::json values = DescribeComponent(*gun);
    // The angles are rounded by the trip through a quaternion, so they would not survive an exact
    // comparison; the rotation was checked above.
    values.erase("turn");
    EXPECT_EQ(values, nlohmann::json::parse(R"({
      "flag": true, "count": -7, "speed": 2.5, "label": "bang", "offset": [1, 2, 3], "tint": [1, 0, 0.5, 1],
      "follow": "Spawn", "target": "Player", "spawn": "Door", "waypoints": ["Player", "Spawn"],
      "targets": ["Player", "Door1"], "spawns": ["Door", "Bullet"],
      "draws": ["Door", {"template": "Bullet", "weight": 3}, "Gate"], "counts": [1, 2, 3], "weights": [0.5, 1],
      "names": ["a", "b"], "points": [[1, 0, 0], [0, 1, 0]],
      "onHit": [{"target": "Player", "component": "ArmoredTarget", "operation": "Hit"}], "_elapsed": 0
    })"));
    // The listener is called although the probe that owns the event is disabled and its object
    // inactive.
    gun->onHit.Fire();
    EXPECT_EQ(armored->hits, 1);
}

TEST_P(LoadedContent, TemplateInstancesInASceneTakeOverridesAndPointInsideThemselves) {
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    Object* door = Path({"Doors", "Door1"});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag, "Exit");
    EXPECT_EQ(door->layer, 2);  // the template's, not overridden
    // The entry's position replaces the template's (0, 0, 5) and is not added to it; the rotation,
    // which the entry leaves out, stays the template's.
    EXPECT_EQ(door->localPosition, Vec3(10, 0, 0));
    ExpectRotation(door->localRotation, {0, 90, 0});
    ASSERT_EQ(door->Components().size(), 2u);  // the template's Target, then the entry's Probe
    EXPECT_EQ(door->GetComponent<Target>()->health, 40);
    EXPECT_EQ(door->GetComponent<Probe>()->label, "extra");
    // Children written in the entry are added after those of the template and do not replace them.
    ASSERT_EQ(door->Children().size(), 2u);
    EXPECT_EQ(door->Children()[0]->name, "Spawn");
    EXPECT_EQ(door->Children()[1]->name, "Lamp");

    // Each door instance, nested in the gate or not, refers to its own root.
    for (Object* root : {door, Path({"Doors", "Gate", "Left"}), Path({"Doors", "Gate", "Right"})}) {
        ASSERT_NE(root, nullptr);
        auto* spawn = root->FindChild("Spawn")->GetComponent<Probe>();
        // The "." is written on the child Spawn but stands for the root of the template instance,
        // not for Spawn itself.
        EXPECT_EQ(spawn->follow.Get(), root);
        EXPECT_EQ(spawn->target.Get(), root->GetComponent<Target>());
        // Probe::Awake notes whether its target was already set, so this fails if components wake
        // before their references are resolved.
        EXPECT_TRUE(spawn->targetSetBeforeAwake);
        EXPECT_EQ(spawn->spawn, content->FindTemplate("Bullet"));
        spawn->onHit.Fire();
        // Exactly one hit for each door: were the listeners shared between instances, a later door
        // would still be at 0 here.
        EXPECT_EQ(root->GetComponent<Target>()->hits, 1);
    }
    EXPECT_EQ(Path({"Doors", "Gate", "Right"})->localPosition, Vec3(4, 0, 0));
}

TEST_P(LoadedContent, TemplatesInstantiateAtAPoseOrTheirOwn) {
    TemplateRef door = content->FindTemplate("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Name(), "Door");
    // An unknown name gives null, not an error.
    EXPECT_EQ(content->FindTemplate("Nowhere"), nullptr);

    // With no pose given, the instance keeps the template's own position and rotation.
    Object* own = world.Instantiate(door);
    EXPECT_EQ(own->localPosition, Vec3(0, 0, 5));
    ExpectRotation(own->localRotation, {0, 90, 0});
    EXPECT_EQ(own->tag, "Door");
    // A given pose replaces both, so the template's turn of 90 degrees is gone as well.
    Object* placed = world.Instantiate(door, {3, 0, 0}, Quat::Identity());
    EXPECT_EQ(placed->localPosition, Vec3(3, 0, 0));
    ExpectRotation(placed->localRotation, {0, 0, 0});
    EXPECT_TRUE(placed->GetComponent<Target>()->awoken);
    EXPECT_EQ(placed->FindChild("Spawn")->GetComponent<Probe>()->follow.Get(), placed);
    // Looked at again after the second instance exists, since building that one must not redirect
    // the first one's references.
    EXPECT_EQ(own->FindChild("Spawn")->GetComponent<Probe>()->follow.Get(), own);

    // A template whose field names itself builds an instance that can spawn another.
    Object* bullet = world.Instantiate(content->FindTemplate("Bullet"));
    Object* second = world.Instantiate(bullet->GetComponent<Probe>()->spawn);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Bullet");
}

TEST_P(LoadedContent, LoadingAnotherSceneReplacesTheObjects) {
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    // An ObjectRef turns false once its object is gone, where a raw pointer would be left
    // dangling.
    ObjectRef player = world.Find("Player");
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    EXPECT_FALSE(player);
    EXPECT_TRUE(world.AllObjects().empty());
    // Asked directly, the content answers false for a scene it does not have.
    EXPECT_FALSE(content->BuildScene(world, "Nowhere"));
}

// Content said to have loaded before is not checked; should it have changed since, what has
// a problem builds nothing and says so once, and the rest still builds.
TEST(ContentLoadedBefore, WhatHasAProblemBuildsNothingAndSaysSoOnceTheRestBuilds) {
    TempContent files;
    files.Write("build.json", R"({"scenes": ["Good", "Bad"]})");
    files.Write("templates/Door.json", kDoor);
    files.Write("templates/Bullet.json", kBullet);
    files.Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
    // Puts the broken template one level down: scene Bad uses Outer, which uses Broken.
    files.Write("templates/Outer.json", R"({"name": "Outer", "children": [{"name": "In", "template": "Broken"}]})");
    files.Write("scenes/Good.json", R"({"objects": [{"name": "Door1", "template": "Door"}]})");
    files.Write("scenes/Bad.json", R"({"objects": [{"name": "O", "template": "Outer"}]})");
    const TypeRegistry types = TestTypes();
    std::string error;
    ASSERT_EQ(Content::Load(files.Dir(), types, error), nullptr) << "checked, it is refused";
    auto loadedBefore = [](const std::string&) { return true; };
    // Even when said to have loaded before, the scene to be built first is compiled during the
    // load, and Bad leads to the broken template.
    EXPECT_EQ(Content::Load(files.Dir(), types, error, {}, {loadedBefore, "Bad"}), nullptr) << "built first: compiled";
    // Good uses only Door, which names Bullet, so the load does not meet the problem.
    std::unique_ptr<Content> content = Content::Load(files.Dir(), types, error, {}, {loadedBefore, "Good"});
    ASSERT_NE(content, nullptr) << error;
    World world;
    world.SetSceneSource(content.get());

    // The message names the file at fault, not the scene or the outer template through which it
    // was reached.
    const std::string problem = "content/templates/Broken.json: components[0].type: unknown component type 'Nope'";
    EXPECT_FALSE(world.LoadSceneNow("Bad"));
    // This and the two attempts after it meet the same problem again and must add no line to the
    // log.
    EXPECT_FALSE(content->BuildScene(world, "Bad"));
    EXPECT_EQ(world.Instantiate(content->FindTemplate("Outer")), nullptr);
    EXPECT_EQ(world.Instantiate(content->FindTemplate("Broken")), nullptr);
    std::vector<std::string> errors;
    for (const LogLine& line : world.GetLog().Lines()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    // Four attempts leave two errors: the problem itself, from the first, and the world's own line
    // about the scene it could not load.
    EXPECT_EQ(errors, (std::vector<std::string>{problem, "cannot load scene 'Bad'"})) << "once, and no template cycle";

    // The failed attempts leave both the content and the world usable.
    ASSERT_TRUE(world.LoadSceneNow("Good"));
    EXPECT_NE(world.Find("Door1"), nullptr);
    EXPECT_NE(world.Instantiate(content->FindTemplate("Bullet")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(InFullOrWhenBuilt, LoadedContent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Puts a readable word in the test names in place of an index: false
                             // gives InFull, true gives WhenBuilt.
                             return info.param ? "WhenBuilt" : "InFull";
                         });

}  // namespace
}  // namespace holdout::test
