#include <gtest/gtest.h>

#include "anim_content.h"
#include "platform/anim/animator.h"

namespace holdout::test {
namespace {

// Notes the frames in which the enemy animation events came.
class StrikeCounter : public Component {
public:
    static constexpr const char* kTypeName = "StrikeCounter";
    std::vector<uint64_t> frames, damageFrames;
    void AAttack() { frames.push_back(GetWorld().FrameCount()); }
    void ADamage() { damageFrames.push_back(GetWorld().FrameCount()); }
    static void Describe(TypeBuilder<StrikeCounter>& t) {
        t.Receiver("AAttack", &StrikeCounter::AAttack).Receiver("ADamage", &StrikeCounter::ADamage);
    }
};

// Writes "a" twice in every Update: first `first`, then `then`.
class FlickerWriter : public Component {
public:
    Animator* animator = nullptr;
    int first = 1, then = 0;
    void Update() override {
        animator->SetInteger("a", first);
        animator->SetInteger("a", then);
    }
};

// Idle (entry) while "a" is 0, Attack while it is 3. Idle loops every 2 s raising "ADamage" at
// 0.15; Attack loops every second and strikes at 0.55.
struct StateMachine : AnimatedWorld {
    Object* enemy = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        content.Write("clips/Idle.json",
                      R"({"length": 2, "loop": true, "events": [{"name": "ADamage", "time": 0.15}]})");
        content.Write("clips/Attack.json", R"({"length": 1, "loop": true,
            "keys": [{"path": ".", "time": 0, "scale": [1, 1, 1]}], "events": [{"name": "AAttack", "time": 0.55}]})");
        content.Write("animators/Enemy.json", R"({"parameters": {"a": 0}, "states": [
            {"name": "Idle", "clip": "Idle", "when": {"a": 0}},
            {"name": "Attack", "clip": "Attack", "when": {"a": 3}, "fade": 0.2}]})");
        UseContent();
        enemy = Dormant("Enemy");
        animator = enemy->AddComponent<Animator>();
        animator->controller = "Enemy";
    }
};

TEST_F(StateMachine, EventIsRaisedOncePerPassToEveryReceiverOfTheObject) {
    StrikeCounter* relay = enemy->AddComponent<StrikeCounter>();
    StrikeCounter* controller = enemy->AddComponent<StrikeCounter>();
    StrikeCounter* child = Dormant("Body", enemy)->AddComponent<StrikeCounter>();
    world.Wake(*enemy);
    animator->SetInteger("a", 3);

    Run(24);  // 2.4 s of Attack: passes at 0.55 and 1.55
    EXPECT_EQ(animator->State(), "Attack");
    EXPECT_EQ(relay->frames, (std::vector<uint64_t>{6, 16}));
    EXPECT_EQ(controller->frames, relay->frames);
    EXPECT_TRUE(child->frames.empty());

    // Steps of 0.3 s step over the strike time: still once per pass.
    world.SetTimeScale(3);
    Run(4);  // 2.4 -> 3.6 s: the passes at 2.55 and 3.55
    EXPECT_EQ(relay->frames.size(), 4u);

    world.SetTimeScale(0);
    Run(20);
    EXPECT_EQ(relay->frames.size(), 4u);
}

TEST_F(StateMachine, ValueWrittenAndWrittenBackWithinAFrameCausesNoTransition) {
    StrikeCounter* strikes = enemy->AddComponent<StrikeCounter>();
    FlickerWriter* writer = enemy->AddComponent<FlickerWriter>();
    writer->animator = animator;
    writer->first = 3;
    writer->then = 0;
    world.Wake(*enemy);

    Run(30);
    EXPECT_EQ(animator->State(), "Idle");
    EXPECT_TRUE(strikes->frames.empty());
    // Idle was never restarted: its event came at 0.15 and 2.15 s.
    EXPECT_EQ(strikes->damageFrames, (std::vector<uint64_t>{2, 22}));
    EXPECT_EQ(animator->GetInteger("a"), 0);

    writer->then = 3;  // the value now stays at 3 at the end of each frame
    Run(1);
    EXPECT_EQ(animator->State(), "Attack");
}

TEST_F(StateMachine, UndeclaredParameterAndUnknownMachineAreWarnings) {
    world.Wake(*enemy);
    animator->SetInteger("b", 1);
    EXPECT_EQ(animator->GetInteger("b"), 0);
    EXPECT_TRUE(world.GetLog().Contains("Animator on 'Enemy': no parameter 'b' in state machine 'Enemy'"));

    Object* other = Dormant("Other");
    other->AddComponent<Animator>()->controller = "Zombi";
    world.Wake(*other);
    EXPECT_TRUE(world.GetLog().Contains("Animator on 'Other': no state machine named 'Zombi' in content/animators"));

    // Names from a scene file may hold anything; the warning stays one line.
    Object* odd = Dormant("Odd\none");
    odd->AddComponent<Animator>()->controller = "Zom\x1b[2Jbi";
    world.Wake(*odd);
    EXPECT_TRUE(world.GetLog().Contains(
        R"(Animator on '"Odd\none"': no state machine named '"Zom\u001b[2Jbi"' in content/animators)"));
}

}  // namespace
}  // namespace holdout::test
