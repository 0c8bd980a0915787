/*
 * Checks three ways to run a component's code later or by name: routines that wait with co_await,
 * delayed calls through Invoke, and messages sent to an object. Describe registers the names under
 * which a type's members can be reached, and calls by name depend on it. The fixture owns one
 * world with one Stepper, and Run advances it in equal frames of 0.1 s unless told otherwise, so
 * waits can be counted in frames. The steps, counters and lists that the components fill show how
 * far the calls got.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace holdout::test {
namespace {

// Steps are numbered so a test can see exactly how far a routine got.
class Stepper : public Component {
public:
    static constexpr const char* kTypeName = "Stepper";
    std::vector<int> steps;
    float received = -1;
    int pokes = 0;

    Routine Steps() {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
        co_await Seconds{1.0f};
        steps.push_back(3);
    }
    Routine Forever() {
        for (;;) {
            // Notes a step before waiting, so the count is one at the start plus one for each
            // frame run.
            steps.push_back(0);
            co_await NextFrame{};
        }
    }
    // Counts into memory the component does not own, so a resumption after the object has
    // gone shows in the count (and under ASan as a use-after-free).
    Routine CountForever(int& count) {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Routine DeactivateSelf() {
        steps.push_back(1);
        // Switches the object off while this routine is itself running; the 2 below would show up
        // only if it were resumed afterwards.
        GetObject().SetActive(false);
        co_await NextFrame{};
        steps.push_back(2);
    }
    void Poke() { ++pokes; }
    void Damage(float amount) { received = amount; }

    static void Describe(TypeBuilder<Stepper>& t) {
        t.NamedRoutine("Steps", &Stepper::Steps)
            .Operation("Poke", &Stepper::Poke)
            .Receiver("ApplyDamage", &Stepper::Damage);
    }
};

class Counterpart : public Component {
public:
    static constexpr const char* kTypeName = "Counterpart";
    int hits = 0;
    // Takes no argument, yet receives the same message as Stepper::Damage, which takes a float.
    void Hit() { ++hits; }
    static void Describe(TypeBuilder<Counterpart>& t) { t.Receiver("ApplyDamage", &Counterpart::Hit); }
};

// Operations that note who ran, in the order they ran.
class Caller : public Component {
public:
    static constexpr const char* kTypeName = "Caller";
    std::vector<std::string>* ran = nullptr;
    std::string name;
    void A() { ran->push_back(name + "A"); }
    void B() { ran->push_back(name + "B"); }
    static void Describe(TypeBuilder<Caller>& t) { t.Operation("A", &Caller::A).Operation("B", &Caller::B); }
};

using ::testing::ElementsAre;

struct Routines : ::testing::Test {
    // Declared first because the object and the stepper are made from it, in the order of
    // declaration.
    World world;
    Object* object = world.CreateObject("o");
    Stepper* stepper = object->AddComponent<Stepper>();
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
};

TEST_F(Routines, FirstStepRunsInsideStartThenWaitsInGameTime) {
    world.Frame(0.1f);
    stepper->StartRoutine(stepper->Steps());
    EXPECT_THAT(stepper->steps, ElementsAre(1));
    Run(1);
    EXPECT_THAT(stepper->steps, ElementsAre(1, 2));
    Run(9);  // 0.9 s of the 1 s wait
    EXPECT_THAT(stepper->steps, ElementsAre(1, 2));
    Run(1);
    EXPECT_THAT(stepper->steps, ElementsAre(1, 2, 3));
}

TEST_F(Routines, SecondsStandStillAtTimeScaleZeroButFramesGoOn) {
    stepper->StartRoutine("Steps");
    Run(1);
    world.SetTimeScale(0);
    Run(50);
    EXPECT_THAT(stepper->steps, ElementsAre(1, 2));
    world.SetTimeScale(1);
    // 1.1 s, one frame more than the wait, so rounding cannot leave it short.
    Run(11);
    EXPECT_THAT(stepper->steps, ElementsAre(1, 2, 3));
}

TEST_F(Routines, EndWithTheirObjectDeactivatedOrDestroyed) {
    stepper->StartRoutine(stepper->Forever());
    Run(2);
    ASSERT_EQ(stepper->steps.size(), 3u);
    object->SetActive(false);
    Run(3);
    object->SetActive(true);
    Run(3);
    EXPECT_EQ(stepper->steps.size(), 3u);  // not resumed by reactivation

    Object* other = world.CreateObject("other");
    auto* s2 = other->AddComponent<Stepper>();
    int otherSteps = 0;
    s2->StartRoutine(s2->CountForever(otherSteps));
    Run(1);
    ASSERT_EQ(otherSteps, 2);
    world.Destroy(other);
    Run(2);
    EXPECT_EQ(otherSteps, 2);
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectStops) {
    stepper->StartRoutine(stepper->DeactivateSelf());
    Run(3);
    EXPECT_THAT(stepper->steps, ElementsAre(1));
}

TEST_F(Routines, StopByHandleAndUnknownNameWarns) {
    RoutineHandle h = stepper->StartRoutine(stepper->Forever());
    Run(1);
    stepper->StopRoutine(h);
    Run(3);
    EXPECT_EQ(stepper->steps.size(), 2u);
    // A name that Describe did not register gives a handle that tests false, and a line in the
    // log.
    EXPECT_FALSE(stepper->StartRoutine("Nope"));
    EXPECT_TRUE(world.GetLog().Contains("no routine 'Nope' on Stepper"));
}

TEST_F(Routines, DelayedCallsByNameInGameTimeDroppedWithTheirObject) {
    stepper->Invoke("Poke", 0.35f);
    // 0.3 s, short of the 0.35 s delay; after the pause the next frame reaches 0.4 s.
    Run(3);
    EXPECT_EQ(stepper->pokes, 0);
    world.SetTimeScale(0);
    Run(5);
    EXPECT_EQ(stepper->pokes, 0);
    world.SetTimeScale(1);
    Run(1);
    EXPECT_EQ(stepper->pokes, 1);
    Run(5);
    EXPECT_EQ(stepper->pokes, 1);  // once

    stepper->Invoke("Poke", 0.1f);
    // Cancelled before any frame ran, so the count stays at 1.
    stepper->CancelInvoke("Poke");
    Run(2);
    EXPECT_EQ(stepper->pokes, 1);

    Object* other = world.CreateObject("other");
    auto* s2 = other->AddComponent<Stepper>();
    s2->Invoke("Poke", 0.1f);
    world.Destroy(other);
    Run(3);  // must not call into the destroyed component (ASan)

    stepper->Invoke("Missing", 0.1f);
    EXPECT_TRUE(world.GetLog().Contains("no operation 'Missing' on Stepper to invoke"));
}

TEST_F(Routines, DelayedCallsDueInOneFrameRunByDueTimeThenInTheOrderAsked) {
    std::vector<std::string> ran;
    auto add = [&](const char* name) {
        auto* caller = world.CreateObject(name)->AddComponent<Caller>();
        caller->ran = &ran;
        caller->name = name;
        return caller;
    };
    Caller* x = add("x");
    Caller* y = add("y");
    x->Invoke("A", 0.25f);
    y->Invoke("A", 0.15f);
    x->Invoke("B", 0.15f);
    y->Invoke("B", 0.05f);
    x->Invoke("A", 0.15f);
    y->Invoke("A", 0.35f);
    // Drops the waiting B of x alone; the B asked for on y still runs.
    x->CancelInvoke("B");
    Run(1);
    EXPECT_THAT(ran, ElementsAre("yB"));
    Run(2);  // 0.3 s: all but the last are due, run by due time, then by when they were asked
    // y's A and one A of x are both due at 0.15 s and y asked first; the other A of x was asked
    // before either but is due at 0.25 s, so it comes last.
    EXPECT_THAT(ran, ElementsAre("yB", "yA", "xA", "xA"));
    y->Invoke("B", 0);  // asked for last, but due before the call that still waits
    Run(1);
    // The B was asked at 0.3 s with no delay, so it is due at 0.3 s and goes before the A of 0.35
    // s, though both run in the frame that reaches 0.4 s.
    EXPECT_THAT(ran, ElementsAre("yB", "yA", "xA", "xA", "yB", "yA"));
}

TEST_F(Routines, NamedMessageReachesEveryReceiverWithIntAsFloat) {
    auto* counterpart = object->AddComponent<Counterpart>();
    int delivered = world.SendMessage(*object, "ApplyDamage", 7);
    // Counts receivers, not objects: two components on one object take the message.
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(stepper->received, 7.0f);
    EXPECT_EQ(counterpart->hits, 1);
    EXPECT_EQ(world.SendMessage(*object, "NoSuchMessage", 1), 0);
}

}  // namespace
}  // namespace holdout::test

namespace holdout::test {
namespace {

class ArmoredStepper : public Stepper {
public:
    static constexpr const char* kTypeName = "ArmoredStepper";
    int armor = 3;
    static void Describe(TypeBuilder<ArmoredStepper>& t) {
        // Inherit brings in the routine, operation and receiver that Stepper describes, which is
        // what lets the calls by name below work on this type.
        t.Inherit<Stepper>().Field("armor", &ArmoredStepper::armor);
    }
};

TEST(TypeDescriptions, DerivedTypeKeepsWhatItsBaseDescribes) {
    World world;
    auto* armored = world.CreateObject("a")->AddComponent<ArmoredStepper>();
    const TypeDescription& d = armored->Type();
    EXPECT_EQ(d.name, "ArmoredStepper");
    ASSERT_NE(d.FindField("armor"), nullptr);
    EXPECT_EQ(world.SendMessage(armored->GetObject(), "ApplyDamage", 4), 1);
    EXPECT_EQ(armored->received, 4.0f);
    armored->Invoke("Poke", 0);
    world.Frame(0.01f);
    EXPECT_EQ(armored->pokes, 1);
    EXPECT_TRUE(armored->StartRoutine("Steps"));
}

}  // namespace
}  // namespace holdout::test
