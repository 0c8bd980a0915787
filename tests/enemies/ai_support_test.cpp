/*
 * Tests the supporting components of enemies: the pause after an attack, the layer collision rule,
 * the looping and one-shot sounds, and what remains of a dead enemy. Each test builds its objects
 * in the rig's fresh world, then advances frames, because starts, timers and removals take effect
 * as frames run. Setting the time scale to zero between runs separates game time from frames
 * merely passed.
 */
#include <gtest/gtest.h>

#include "enemy_rig.h"
#include "game/enemies/destroy_ai.h"
#include "platform/physics/physics.h"

namespace holdout::test {
namespace {

struct Support : ::testing::Test, EnemyRig {};

TEST_F(Support, TheAttackPauseRunsOnceAtATime) {
    auto* actions = world.CreateObject("Enemy")->AddComponent<AIActions>();
    actions->waitAfterAttack = 0.5f;
    // The flag reads true while a new pause may start and false while one is running.
    actions->WaitAfterAttack();
    EXPECT_FALSE(actions->startWaitAfterAttack);
    Seconds(0.3f);
    actions->WaitAfterAttack();  // a second call within the pause starts nothing
    // The total is now 0.55 s, past the 0.5 s pause begun first. Had the call at 0.3 s restarted
    // it, the end would come only at 0.8 s.
    Seconds(0.25f);
    EXPECT_TRUE(actions->startWaitAfterAttack) << "the first pause ends on its own time";
    actions->WaitAfterAttack();
    EXPECT_FALSE(actions->startWaitAfterAttack) << "after the pause, a new one";
    world.SetTimeScale(0);
    // Twice the pause length, so a timer that ignored the time scale would have ended by now.
    Seconds(1);
    EXPECT_FALSE(actions->startWaitAfterAttack) << "paused time does not count";
    world.SetTimeScale(1);
    Seconds(0.55f);
    EXPECT_TRUE(actions->startWaitAfterAttack);
}

TEST_F(Support, EnemiesAndCratesStopCollidingOnceAnyAIActionsStarts) {
    Physics& physics = world.Get<Physics>();
    world.CreateObject("Enemy")->AddComponent<AIActions>();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(AIActions::kEnemyLayer, AIActions::kCrateLayer))
        << "not before it starts";
    Frames(1);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(AIActions::kEnemyLayer, AIActions::kCrateLayer));
    // The rule covers just the one pair of layers: enemies still collide with each other, and
    // layer 0 still collides with crates.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(AIActions::kEnemyLayer, AIActions::kEnemyLayer));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(0, AIActions::kCrateLayer));
}

TEST_F(Support, SoundsLoopTheMovementAndLayerOneShotsOverIt) {
    AIController* enemy = AddEnemy({0, 0, 0});
    auto* source = enemy->GetComponent<AudioSource>();
    auto* sounds = enemy->GetComponent<AISounds>();
    EXPECT_FALSE(source->IsPlaying()) << "starts before the first frame, not when created";
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip, "enemy_moan");
    EXPECT_TRUE(source->loop);
    sounds->DieSound();  // no clip set: nothing
    sounds->AttackSound();
    // The two voices are the movement loop and the attack sound. The assertion stops the test
    // before back() could be called on an empty list.
    ASSERT_EQ(source->Voices().size(), 2u);
    EXPECT_TRUE(source->Voices().back().oneShot);
    EXPECT_TRUE(source->IsPlaying()) << "the loop goes on under the one-shot";
}

// Remains as a scene may hold them: a body, a capsule, a sound and an AIActions.
Object* AddRemains(World& world, int scores) {
    // Built dormant and woken last, so the clip, playOnAwake and scores are set before any
    // component wakes.
    Object* o = world.CreateDormantObject("Remains");
    o->SetTag("Enemy");
    o->AddComponent<CapsuleCollider>();
    o->AddComponent<Rigidbody>();
    auto* source = o->AddComponent<AudioSource>();
    source->clip = "enemy_moan";
    source->playOnAwake = true;
    o->AddComponent<AIActions>()->scores = scores;
    o->AddComponent<DestroyAI>();
    world.Wake(*o);
    return o;
}

TEST_F(Support, RemainsAwardTheirOwnScoresAtOnceAndGoAfterTenUnpausedSeconds) {
    FakeDirector* survival = AddDirector(MatchDirector::Kind::Survival);
    FakeDirector* defense = AddDirector(MatchDirector::Kind::Defense);
    // ObjectRef, unlike a plain pointer, can still be tested after the object has been destroyed.
    ObjectRef remains = AddRemains(world, 10);
    ObjectRef others = AddRemains(world, 40);
    Frames(1);
    // 10 + 40: each body brings its own scores and one kill, and the defense director present
    // beside it gets no kill.
    EXPECT_EQ(survival->playerScores, 50);
    EXPECT_EQ(survival->kills, 2);
    EXPECT_EQ(defense->kills, 0);
    EXPECT_EQ(remains->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(remains->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(remains->GetComponent<AudioSource>()->Voices().empty());

    world.SetTimeScale(0);
    Seconds(20);
    world.SetTimeScale(1);
    // The two waits bracket the limit: the first check falls just short of it, the second just
    // beyond. The 20 paused seconds must add nothing.
    Seconds(DestroyAI::kRemainsSeconds - 0.1f);
    EXPECT_TRUE(remains);
    Seconds(0.2f);
    EXPECT_FALSE(remains);
    EXPECT_FALSE(others);
    // Removal awards nothing again; the kills were counted when the remains started.
    EXPECT_EQ(survival->kills, 2);
}

TEST_F(Support, RemainsWithoutADirectorStillGo) {
    ObjectRef remains = AddRemains(world, 10);
    Seconds(DestroyAI::kRemainsSeconds + 0.1f);
    EXPECT_FALSE(remains);
}

}  // namespace
}  // namespace holdout::test
