/*
 * Checks how a World swaps one scene for another. The fixture loads Title from an in-memory
 * source; tests that change scene ask through LoadScene, and the next call to Frame carries the
 * change out, so asserts about the new scene must follow that call. Objects are looked up by name
 * throughout.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/world.h"

namespace holdout::test {
namespace {

class Marker : public Component {
public:
    static constexpr const char* kTypeName = "Marker";
    void Update() override {
        // The request is cleared once made, so an object that outlives the load does not ask again
        // in the next frame.
        if (!loadOnUpdate.empty()) GetWorld().LoadScene(loadOnUpdate);
        loadOnUpdate.clear();
    }
    std::string loadOnUpdate;
};

// Scenes made of named roots, each with a Marker.
class FakeScenes : public SceneSource {
public:
    std::vector<std::string> names{"Title", "Arena"};
    std::map<std::string, std::vector<std::string>> roots{{"Title", {"sound", "menu"}}, {"Arena", {"ground"}}};
    const std::vector<std::string>& SceneNames() const override { return names; }
    bool BuildScene(World& world, const std::string& name) override {
        auto it = roots.find(name);
        // Refuses before making anything, so a failed build leaves no objects behind.
        if (it == roots.end()) return false;
        for (const std::string& root : it->second) {
            // Roots and components stay dormant here; waking them is left to the caller, after the
            // last root is made.
            Object* o = world.CreateDormantObject(root);
            AddDormantComponent<Marker>(*o);
        }
        return true;
    }
};

struct Scenes : ::testing::Test {
    // Declared before world, and so destroyed after it, because world is given its address.
    FakeScenes source;
    World world;
    void SetUp() override {
        world.SetSceneSource(&source);
        ASSERT_TRUE(world.LoadSceneNow("Title"));
    }
};

TEST_F(Scenes, LoadHappensAtEndOfFrameAndKeepsMarkedObjects) {
    Object* sound = world.Find("sound");
    ASSERT_NE(sound, nullptr);
    // The new name tells the kept object apart from the sound that Title builds afresh on its
    // second load.
    sound->SetName("s1");
    world.KeepAcrossLoads(sound);
    ObjectRef menu = world.Find("menu");

    Marker* marker = world.Find("menu")->GetComponent<Marker>();
    marker->loadOnUpdate = "Arena";
    world.Frame(0.02f);
    EXPECT_EQ(world.SceneName(), "Arena");
    EXPECT_FALSE(menu);
    EXPECT_NE(world.Find("s1"), nullptr);
    EXPECT_NE(world.Find("ground"), nullptr);
    EXPECT_EQ(world.Find("sound"), nullptr);

    // Loading Title again: its own "sound" comes back beside the kept "s1".
    world.LoadScene(0);
    world.Frame(0.02f);
    EXPECT_EQ(world.SceneName(), "Title");
    EXPECT_NE(world.Find("s1"), nullptr);
    EXPECT_NE(world.Find("sound"), nullptr);
}

TEST_F(Scenes, WholeSceneIsActiveBeforeTheFirstAwake) {
    class Seeker : public Component {
    public:
        bool sawOther = false;
        void Awake() override { sawOther = GetWorld().Find("other") != nullptr; }
    };
    Object* a = world.CreateDormantObject("seeker");
    auto* seeker = static_cast<Seeker*>(AddDormantComponent<Seeker>(*a));
    Object* b = world.CreateDormantObject("other");
    world.Wake(*a);
    world.Wake(*b);
    EXPECT_FALSE(seeker->sawOther);  // woken separately: other was not there yet

    Object* c = world.CreateDormantObject("parent");
    Object* d = world.CreateDormantObject("seeker2", c);
    auto* seeker2 = static_cast<Seeker*>(AddDormantComponent<Seeker>(*d));
    world.CreateDormantObject("other", c)->SetName("other");
    world.Destroy(b);
    // Waking the parent wakes the tree under it. seeker2 was made before its sibling, yet its
    // Awake must already find that sibling.
    world.Wake(*c);
    EXPECT_TRUE(seeker2->sawOther);
}

// Leaves remains behind when destroyed, as a dying enemy might.
class LeavesRemains : public Component {
public:
    void OnDestroy() override { GetWorld().CreateObject("remains"); }
};

TEST_F(Scenes, ObjectsMadeWhileTheSceneGoesGoWithIt) {
    // OnDestroy runs while Title is torn down, so remains is made in the middle of the swap.
    world.Find("menu")->AddComponent<LeavesRemains>();
    world.LoadScene("Arena");
    world.Frame(0.02f);
    EXPECT_EQ(world.SceneName(), "Arena");
    EXPECT_EQ(world.Find("remains"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    world.LoadScene("Nowhere");
    // The source lists two scenes, so only indexes 0 and 1 exist.
    world.LoadScene(7);
    world.Frame(0.02f);
    EXPECT_EQ(world.SceneName(), "Title");
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_TRUE(world.GetLog().Contains("cannot load scene 'Nowhere': it is not in the build's scene list"));
    EXPECT_TRUE(world.GetLog().Contains("cannot load scene with build index 7"));
}

}  // namespace
}  // namespace holdout::test
