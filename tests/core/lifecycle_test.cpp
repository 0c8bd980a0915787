/*
 * Drives a World with chosen frame lengths and checks the order and time of component hooks,
 * activation, destruction, references and world poses. HookRecorder's static pointer is aimed at
 * the fixture's list by SetUp, and the tests compare that list with the expected calls. Hooks that
 * answer a direct call, such as SetActive or AddComponent, are in the list before the next frame,
 * while Start, FixedUpdate, Update and OnGUI need a call of Frame. Clearing the list between steps
 * shows what one step alone caused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hook_recorder.h"

namespace holdout::test {

std::vector<std::string>* HookRecorder::trace = nullptr;

using ::testing::ElementsAre;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { HookRecorder::trace = &trace; }
    // Runs before the members go, so hooks called while the world is torn down find null and write
    // nothing.
    void TearDown() override { HookRecorder::trace = nullptr; }

    // The label is set only after AddComponent returns, so on an active object Awake and OnEnable
    // are still noted under the default "r".
    HookRecorder* Add(Object* o, const std::string& label) {
        auto* r = o->AddComponent<HookRecorder>();
        r->label = label;
        return r;
    }
    std::vector<std::string> trace;
    World world;
};

TEST_F(Lifecycle, HooksRunInFrameLoopOrder) {
    Object* o = world.CreateObject("o");
    HookRecorder* r = o->AddComponent<HookRecorder>();
    EXPECT_THAT(trace, ElementsAre("r.Awake", "r.OnEnable"));
    trace.clear();

    world.Frame(0.02f);  // exactly one physics step
    EXPECT_THAT(trace, ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.OnGUI"));
    trace.clear();

    world.Frame(0.01f);  // half a step: no FixedUpdate, Start not again
    EXPECT_THAT(trace, ElementsAre("r.Update", "r.OnGUI"));
    trace.clear();

    r->SetEnabled(false);
    world.Frame(0.02f);
    // One entry after a full physics step of time: a disabled component gets no FixedUpdate,
    // Update or OnGUI either.
    EXPECT_THAT(trace, ElementsAre("r.OnDisable"));
}

TEST_F(Lifecycle, PhysicsStepsFollowAccumulatedScaledTime) {
    Object* o = world.CreateObject("o");
    Add(o, "r");
    world.Frame(0.05f);  // 2 whole steps, 0.01 carried
    world.Frame(0.01f);  // carry completes a third
    world.SetTimeScale(0);
    world.Frame(0.05f);  // none at time scale 0
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.FixedUpdate"), 3);
}

TEST_F(Lifecycle, ActivationRunsEnableHandlingAtOnceAndStartsNextFrame) {
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    Add(child, "c");
    world.Frame(0.01f);
    trace.clear();

    parent->SetActive(false);
    EXPECT_THAT(trace, ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    world.Frame(0.01f);
    EXPECT_THAT(trace, ElementsAre("c.OnDisable"));  // no Update while inactive

    trace.clear();
    parent->SetActive(true);
    // No Awake here: it ran when the component was added and is not repeated on a later
    // activation.
    EXPECT_THAT(trace, ElementsAre("c.OnEnable"));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakensOnFirstActivation) {
    // Dormant, so that the object can be made inactive and given its component before any hook
    // runs; on an active object Add would run Awake at once.
    Object* o = world.CreateDormantObject("o");
    o->SetActive(false);
    Add(o, "r");
    world.Wake(*o);
    EXPECT_TRUE(trace.empty());
    world.Frame(0.005f);
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    EXPECT_THAT(trace, ElementsAre("r.Awake", "r.OnEnable"));
    trace.clear();
    world.Frame(0.005f);
    // The two frames add up to 0.01 s, half a physics step, so no FixedUpdate is expected.
    EXPECT_THAT(trace, ElementsAre("r.Start", "r.Update", "r.OnGUI"));
}

// Destroys its neighbours and spawns a new object from inside Update.
class Mayhem : public Component {
public:
    std::vector<Object*> victims;
    int updates = 0;
    void Update() override {
        ++updates;
        for (Object* v : victims) GetWorld().Destroy(v);
        victims.clear();
        GetWorld().CreateObject("spawned")->AddComponent<HookRecorder>()->label = "spawned";
    }
};

TEST_F(Lifecycle, DestroyAndCreateDuringIterationAreSafe) {
    Object* a = world.CreateObject("a");
    auto* mayhem = a->AddComponent<Mayhem>();
    Object* b = world.CreateObject("b");
    Add(b, "b");
    // b still waits for its Update while a is running its own, so one frame covers both kinds of
    // loss.
    mayhem->victims = {b, a};
    // Taken before the frame, since the raw pointers may not be used once the objects are gone.
    ObjectRef refB = b;
    ObjectRef refA = a;
    world.Frame(0.01f);

    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // b was destroyed before its turn: it never updated.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.Update"), 0);
    EXPECT_THAT(trace, ::testing::Contains("b.OnDisable"));
    EXPECT_THAT(trace, ::testing::Contains("b.OnDestroy"));
    // The spawned object starts next frame.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "spawned.Start"), 0);
    world.Frame(0.01f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "spawned.Start"), 1);
    // Only one spawned object: Mayhem went with a, so the second frame added no other.
    EXPECT_EQ(world.AllObjects().size(), 1u);
}

TEST_F(Lifecycle, DestroyedReferencesTestAbsentAndSlotsAreNotConfused) {
    Object* a = world.CreateObject("a");
    HookRecorder* ra = Add(a, "a");
    ObjectRef refA = a;
    Ref<HookRecorder> compA = ra;
    world.Destroy(a);
    EXPECT_FALSE(refA);  // absent at once
    EXPECT_FALSE(compA);
    world.Frame(0.01f);
    Object* b = world.CreateObject("b");  // may reuse a's slot
    Ref<HookRecorder> compB = Add(b, "b");
    // If b took over a's slot, the old references must still read as absent and not turn into b.
    EXPECT_FALSE(refA);
    EXPECT_FALSE(compA);
    EXPECT_EQ(refA.Get(), nullptr);
    EXPECT_TRUE(compB);
}

TEST_F(Lifecycle, DestroyAfterDelayInGameTime) {
    Object* o = world.CreateObject("o");
    HookRecorder* r = Add(o, "r");
    world.Destroy(o, 0.5f);
    Ref<HookRecorder> ref = r;
    for (int i = 0; i < 24; ++i) world.Frame(0.02f);  // 0.48 s
    EXPECT_TRUE(ref);
    world.SetTimeScale(0);
    // 0.2 s of real time, which would carry 0.48 s past the delay if it counted.
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    EXPECT_TRUE(ref);
    world.SetTimeScale(1);
    // 0.48 s and two frames make 0.52 s, past the 0.5 s rather than on it, so rounding cannot
    // decide the outcome.
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Object* o = world.CreateObject("o");
    HookRecorder* r = Add(o, "r");
    world.Frame(0.01f);
    trace.clear();
    world.Destroy(r);
    // Both hooks run inside Destroy, before the next frame.
    EXPECT_THAT(trace, ElementsAre("r.OnDisable", "r.OnDestroy"));
    world.Frame(0.01f);
    EXPECT_EQ(o->GetComponent<HookRecorder>(), nullptr);
    EXPECT_TRUE(ObjectRef(o));
}

TEST_F(Lifecycle, WorldTransformFollowsParent) {
    Object* parent = world.CreateObject("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Object* child = world.CreateObject("child", parent);
    child->SetLocalPosition({0, 0, 1});
    Vec3 p = child->Position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // +z turned 90 degrees about y is +x, scaled by 2
    EXPECT_NEAR(p.z, 0, 1e-4);
    child->SetPosition({10, 5, 0});
    // The point lies 5 above the parent, whose scale of 2 makes that 2.5 in local units; the turn
    // about y leaves height alone.
    EXPECT_NEAR(child->localPosition.y, 2.5f, 1e-4);
    EXPECT_NEAR(Angle(child->Rotation(), Quat::Euler(0, 90, 0)), 0, 1e-2);
}

// The world pose is kept between reads: every change above an object must reach it, to the
// bit of a pose composed afresh.
TEST_F(Lifecycle, WorldPoseFollowsEveryChangeAboveIt) {
    struct Chain {
        Object* root;
        Object* middle;
        Object* leaf;
    };
    auto chain = [](World& w) {
        Object* root = w.CreateObject("root");
        Object* middle = w.CreateObject("middle", root);
        Object* leaf = w.CreateObject("leaf", middle);
        leaf->SetLocalPosition({0.3f, -1.7f, 2.9f});
        leaf->SetLocalRotation(Quat::Euler(10, 20, 30));
        leaf->SetLocalScale({1.5f, 0.5f, 2});
        return Chain{root, middle, leaf};
    };
    const struct Case {
        const char* change;
        void (*apply)(Object& root, Object& middle);
    } cases[] = {
        {"root moved",
         [](Object& r, Object&) {
             r.SetLocalPosition({4, 5, -6});
         }},
        {"root turned", [](Object& r, Object&) { r.SetLocalRotation(Quat::Euler(0, 73, 5)); }},
        {"root scaled",
         [](Object& r, Object&) {
             r.SetLocalScale({3, 0.25f, 1.75f});
         }},
        {"middle moved",
         [](Object&, Object& m) {
             m.SetLocalPosition({-2, 0.5f, 9});
         }},
        {"middle placed in the world",
         [](Object&, Object& m) {
             m.SetPosition({7, 7, 7});
         }},
        {"middle turned in the world", [](Object&, Object& m) { m.SetRotation(Quat::Euler(40, -15, 0)); }},
        {"middle under the world's root", [](Object&, Object& m) { m.SetParent(nullptr); }},
    };
    World fresh;
    Chain kept = chain(world);
    uint64_t version = kept.leaf->PoseVersion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*kept.root, *kept.middle);
        // The leaf itself is not touched, yet its version has to differ after each change to the
        // objects above it.
        EXPECT_NE(kept.leaf->PoseVersion(), version);
        version = kept.leaf->PoseVersion();
        // The same changes so far, on a chain never read before.
        Chain first = chain(fresh);
        // The changes add up on the kept chain, so the new one replays them from the first to the
        // current: the third case moves, turns and scales its root.
        for (const Case& done : cases) {
            done.apply(*first.root, *first.middle);
            if (&done == &c) break;
        }
        EXPECT_EQ(kept.leaf->Position(), first.leaf->Position());
        EXPECT_EQ(kept.leaf->Rotation(), first.leaf->Rotation());
        EXPECT_EQ(kept.leaf->LossyScale(), first.leaf->LossyScale());
        EXPECT_EQ(kept.leaf->PoseVersion(), version);  // read, not changed
    }
}

}  // namespace holdout::test
