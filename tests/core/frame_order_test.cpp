// The frame's phases in the order World::Frame names them, whichever order the systems were
// added in; and systems exist only where set-up added them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>* trace = nullptr;

void Note(const std::string& what) {
    if (trace) trace->push_back(what);
}

// Records its hooks as "<label>.<Hook>", and a routine step and a delayed call of its own.
class Traced : public Component {
public:
    static constexpr const char* kTypeName = "Traced";
    std::string label = "r";
    std::string loadOnUpdate;

    void Awake() override { Note(label + ".Awake"); }
    void Start() override {
        Note(label + ".Start");
        StartRoutine(EveryFrame());
        Invoke("Ping", 0);
    }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void Update() override {
        Note(label + ".Update");
        if (!loadOnUpdate.empty()) GetWorld().LoadScene(loadOnUpdate);
        loadOnUpdate.clear();
    }
    void OnGUI() override { Note(label + ".OnGUI"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
    void Ping() { Note(label + ".Ping"); }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note(label + ".routine");
        }
    }
    static void Describe(TypeBuilder<Traced>& t) { t.Operation("Ping", &Traced::Ping); }
};

// Systems that note the hooks they take part in; a painter notes what it would draw.
class AnimationSystem : public System {
public:
    void AnimationUpdate(float) override { Note("animation"); }
};
class AgentSystem : public System {
public:
    void AgentStep(float) override { Note("agents"); }
};
class StepSystem : public System {
public:
    void BeginFrame() override { Note("frame start"); }
    void PhysicsStep(float) override { Note("physics"); }
};
class Painter : public System {
public:
    explicit Painter(World& world) : world_(world) {}
    void Render() override {
        std::string drawn = "draw";
        for (Traced* t : world_.FindAll<Traced>()) drawn += " " + t->label;
        Note(drawn);
    }

private:
    World& world_;
};

// Notes its updates and stops them after updatesWanted of them (at once when 0, in Awake).
class Skipper : public Component {
public:
    static constexpr const char* kTypeName = "Skipper";
    std::string label = "s";
    int updatesWanted = 0;

    void Awake() override {
        if (updatesWanted == 0) SkipUpdates();
    }
    void Update() override {
        Note(label + ".Update");
        if (--updatesWanted == 0) SkipUpdates();
    }
};

class TwoScenes : public SceneSource {
public:
    std::vector<std::string> names{"Old", "New"};
    const std::vector<std::string>& SceneNames() const override { return names; }
    bool BuildScene(World& world, const std::string& name) override {
        Object* o = world.CreateDormantObject(name == "Old" ? "old" : "new");
        static_cast<Traced*>(AddDormantComponent<Traced>(*o))->label = o->name;
        return true;
    }
};

struct FrameOrder : ::testing::Test {
    std::vector<std::string> notes;
    World world;
    FrameOrder() {
        trace = &notes;
        // Added against the frame's order: the frame, not the adding, decides.
        world.Add(std::make_unique<Painter>(world));
        world.Add(std::make_unique<AnimationSystem>());
        world.Add(std::make_unique<AgentSystem>());
        world.Add(std::make_unique<StepSystem>());
    }
    ~FrameOrder() override { trace = nullptr; }
};

TEST_F(FrameOrder, PhasesRunInTheOrderTheFrameNames) {
    world.CreateObject("o")->AddComponent<Traced>();
    notes.clear();
    world.Frame(World::kFixedDeltaTime);  // one physics step
    EXPECT_THAT(notes, ElementsAre("frame start", "r.Start", "r.FixedUpdate", "physics", "r.Update", "r.Ping", "agents",
                                   "animation", "r.OnGUI", "draw r"));
    notes.clear();
    world.Frame(World::kFixedDeltaTime);
    EXPECT_THAT(notes, ElementsAre("frame start", "r.FixedUpdate", "physics", "r.Update", "r.routine", "agents",
                                   "animation", "r.OnGUI", "draw r"));
}

TEST_F(FrameOrder, ASceneLoadFrameDrawsTheOldSceneBeforeItGoesAndTheNewOneOnlyAfterItsStart) {
    constexpr float kShort = World::kFixedDeltaTime / 4;  // no physics step in these frames
    TwoScenes scenes;
    world.SetSceneSource(&scenes);
    ASSERT_TRUE(world.LoadSceneNow("Old"));
    world.Frame(kShort);
    world.Find("old")->GetComponent<Traced>()->loadOnUpdate = "New";
    notes.clear();
    world.Frame(kShort);  // the load's frame
    EXPECT_THAT(notes, ElementsAre("frame start", "old.Update", "old.routine", "agents", "animation", "old.OnGUI",
                                   "draw old", "old.OnDestroy", "new.Awake"));
    notes.clear();
    world.Frame(kShort);
    EXPECT_THAT(notes, ElementsAre("frame start", "new.Start", "new.Update", "new.Ping", "agents", "animation",
                                   "new.OnGUI", "draw new"));
}

// A stalled frame, at normal speed and fast: the step is cut to kMaxDeltaTime, physics runs at
// most the steps that time holds, and no backlog is left for the frames after.
TEST_F(FrameOrder, AStalledFrameIsCutToTheLongestStepAndLeavesNoPhysicsBacklog) {
    struct Case {
        float timeScale;
        float gameStep;    // scaled seconds the stalled frame stands for
        int physicsSteps;  // in the stalled frame
    };
    const Case cases[] = {{1, World::kMaxDeltaTime, 5}, {4, 4 * World::kMaxDeltaTime, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        World stalled;
        stalled.Add(std::make_unique<StepSystem>());
        stalled.SetTimeScale(c.timeScale);
        notes.clear();
        stalled.Frame(5);  // five seconds of real time went by
        EXPECT_FLOAT_EQ(stalled.UnscaledDeltaTime(), World::kMaxDeltaTime);
        EXPECT_FLOAT_EQ(stalled.DeltaTime(), c.gameStep);
        EXPECT_NEAR(stalled.Time(), c.gameStep, 1e-6);
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "physics"), c.physicsSteps);

        stalled.SetTimeScale(1);
        notes.clear();
        stalled.Frame(World::kFixedDeltaTime);
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "physics"), 1) << "nothing left over from the stall";
    }
}

class Unadded : public System {};

TEST(SkippedUpdates, StopAtOnceAndTheOthersKeepTheirOrder) {
    std::vector<std::string> notes;
    trace = &notes;
    World world;
    auto add = [&](const char* label, int updatesWanted) {
        Object* o = world.CreateDormantObject(label);
        auto* skipper = static_cast<Skipper*>(AddDormantComponent<Skipper>(*o));
        skipper->label = label;
        skipper->updatesWanted = updatesWanted;
        world.Wake(*o);
    };
    add("a", -1);
    add("never", 0);
    add("b", 2);
    add("c", -1);
    for (int frame = 0; frame < 3; ++frame) world.Frame(World::kFixedDeltaTime);
    add("d", -1);  // joins after the list was shortened: last, as it came
    world.Frame(World::kFixedDeltaTime);
    EXPECT_THAT(notes, ElementsAre("a.Update", "b.Update", "c.Update",  // first frame
                                   "a.Update", "b.Update", "c.Update",  // b's last
                                   "a.Update", "c.Update",              //
                                   "a.Update", "c.Update", "d.Update"));
    trace = nullptr;
}

TEST(Systems, OnlyThoseAddedExistAndAskingForAnotherStopsWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World world;
    EXPECT_EQ(world.Find<Unadded>(), nullptr);
    EXPECT_DEATH(world.Get<Unadded>(), "World::Get<Unadded>: this world has no Unadded system; add it at set-up");
    Unadded& added = world.Add(std::make_unique<Unadded>());
    EXPECT_EQ(&world.Get<Unadded>(), &added);
    EXPECT_DEATH(world.Add(std::make_unique<Unadded>()),
                 "World::Add<Unadded>: this world has a Unadded system already");
}

}  // namespace
}  // namespace holdout::test
