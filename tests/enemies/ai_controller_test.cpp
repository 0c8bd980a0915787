/*
 * Drives an enemy's AIController in a small world, stepping it by frames or seconds and reading
 * its fields, state machine and agent after each step. The tests follow its life: set-up and
 * choice of target, walking and standing, strikes timed by the attack animation, hits, death and
 * the removal of the body. Order matters throughout: an enemy takes no damage before its first
 * frame, and a distance measured in one frame is acted on in the next physics step. Which target
 * and which director count depends on the static flag ModeScript::m, so tests set it before the
 * step that reads it.
 */
#include <gtest/gtest.h>

#include "enemy_rig.h"
#include "game/flow/game_menu.h"
#include "platform/kit/kit_gun.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"

namespace holdout::test {
namespace {

// An enemy at the origin facing +z, its attack point at (0, 1, 1.5), and the player's box
// straight ahead: with the box's near face at z - 0.5, the attack point is z - 2 from it.
struct Enemy : ::testing::Test, EnemyRig {
    // Far enough away that the enemy starts out walking: at z = 20 the box is 18 from the attack
    // point. The player and the director are added before the enemy, so they exist when its first
    // frame looks for a target.
    TestTarget* player = AddTarget(AttackTarget::Kind::Player, {0, 0, 20});
    FakeDirector* survival = AddDirector(MatchDirector::Kind::Survival);
    AIController* ai = AddEnemy({0, 0, 0});

    // The enemy sets itself up in its first frame; without it the hits in the tests would be
    // ignored.
    void SetUp() override { Frames(1); }
    void PlaceTarget(float attackPointDistance) {
        // The 2 is the attack point's 1.5 plus half of the box's depth, 0.5. A distance of 1 puts
        // the player at z = 3, with its near face at 2.5.
        player->GetObject().SetLocalPosition({0, 0, attackPointDistance + 2});
    }
    // Read from the state machine, not from `setAnimation`: the two can differ, as they do after a
    // hit.
    int Parameter() const { return ai->anim->GetInteger("a"); }
    float AgentSpeed() const { return ai->agent->speed; }
    EventListener Listener(CallCounter* counter) { return {&counter->GetObject(), "CallCounter", "Call"}; }
};

TEST_F(Enemy, SetsItselfUpOnItsFirstFrame) {
    EXPECT_TRUE(ai->setAI);
    EXPECT_FALSE(ai->firstStart);
    EXPECT_EQ(ai->aiTarget.Get(), &player->GetObject());
    EXPECT_EQ(ai->GetComponent<CapsuleCollider>()->radius, AIController::kCapsuleRadius);
    EXPECT_TRUE(ai->rb->freezeRotation);
    EXPECT_EQ(ai->rb->mass, 75);
    ASSERT_TRUE(ai->attackObject);
    EXPECT_EQ(ai->attackObject->Position(), (Vec3{0, 1, 1.5f}));
    EXPECT_EQ(Parameter(), 2);
    EXPECT_EQ(AgentSpeed(), ai->aiSpeed);
    EXPECT_NE(ai->anim->GetComponent<AnimationEventScript>(), nullptr);
}

TEST_F(Enemy, LivesAtOneHealthAndDiesAtZeroOrBelow) {
    struct Case {
        std::vector<int> hits;
        int health;
        bool dying;
    };
    // Damage is subtracted without a floor, so 150 leaves -50. The last case shows that hits add
    // up: 50 and 50 kill just as 100 does.
    const Case cases[] = {
        {{99}, 1, false}, {{100}, 0, true}, {{150}, -50, true}, {{50}, 50, false}, {{50, 50}, 0, true}};
    for (const Case& c : cases) {
        // A new enemy for each case, because a dying one takes no more damage.
        AIController* enemy = AddEnemy({5, 0, 0});
        Frames(1);
        for (int hit : c.hits) enemy->GetDamage(hit);
        EXPECT_EQ(enemy->aiHealth, c.health) << c.hits.front() << " x" << c.hits.size();
        EXPECT_EQ(enemy->startDestroy, c.dying) << c.hits.front() << " x" << c.hits.size();
    }
}

TEST_F(Enemy, HitsBeforeSetUpOrWhileDyingChangeNothing) {
    AIController* fresh = AddEnemy({5, 0, 0});
    fresh->GetDamage(30);
    EXPECT_EQ(fresh->aiHealth, 100) << "not set up before its first frame";
    ai->GetDamage(100);
    // Health stays at 0 and does not go to -30, since hits on a dying enemy are dropped.
    ai->GetDamage(30);
    EXPECT_EQ(ai->aiHealth, 0);
}

TEST_F(Enemy, AHitFiresOnHitAndSlowsItTheKillFiresOnDieOnceAndAwardsOnce) {
    auto* hits = world.CreateObject("Hits")->AddComponent<CallCounter>();
    auto* deaths = world.CreateObject("Deaths")->AddComponent<CallCounter>();
    ai->onHit.listeners.push_back(Listener(hits));
    ai->onDie.listeners.push_back(Listener(deaths));

    ai->GetDamage(40);
    EXPECT_EQ(hits->calls, 1);
    EXPECT_EQ(AgentSpeed(), ai->aiSpeed * 0.5f);
    // The hit is noted here but the state machine keeps its value, as the check after the next
    // frame shows.
    EXPECT_EQ(ai->setAnimation, 4);
    Frames(1);
    EXPECT_EQ(Parameter(), 2) << "a hit is never written to the state machine";
    EXPECT_EQ(AgentSpeed(), ai->aiSpeed) << "the next physics step walks on at full speed";

    ai->GetDamage(60);  // two killing hits in one frame
    // Comes before any frame has run, so it is the dying state set by the first killing hit, and
    // not a later update, that must keep the event and the award from being repeated.
    ai->GetDamage(60);
    EXPECT_EQ(hits->calls, 1) << "the kill is not a hit";
    EXPECT_EQ(deaths->calls, 1);
    EXPECT_EQ(survival->playerScores, ai->aiScores);
    EXPECT_EQ(survival->kills, 1);
    EXPECT_EQ(ai->GetObject().layer, kIgnoreRaycastLayer);
    EXPECT_FALSE(ai->agent->Enabled());
    Frames(3);
    EXPECT_EQ(Parameter(), 5);
    EXPECT_EQ(deaths->calls, 1);
}

TEST_F(Enemy, KillsGoToTheDirectorOfTheModeFlagAndNoneIsNoAward) {
    FakeDirector* defense = AddDirector(MatchDirector::Kind::Defense);
    // Set after the enemy's first frame, with a director that was added later too: who gets the
    // kill is decided at the moment of death, not at set-up.
    ModeScript::m = 1;
    ai->GetDamage(100);
    EXPECT_EQ(defense->kills, 1);
    EXPECT_EQ(survival->kills, 0);
    ModeScript::m = 0;
    // With the flag back at 0 the Defense director does not count, and the Survival one is now
    // inactive, so nobody is left to award.
    survival->GetObject().SetActive(false);
    AIController* second = AddEnemy({5, 0, 0});
    Frames(1);
    second->GetDamage(100);
    EXPECT_TRUE(second->startDestroy) << "the death goes on without a director";
}

TEST_F(Enemy, StandsWithinStopDistanceAndWalksAgainOnlyBeyondItsSlack) {
    struct Step {
        float attackPointDistance;
        bool walking;
    };
    // stopDistance 0.5: at or below it stands, up to 0.7 keeps what it does, beyond walks.
    const Step steps[] = {{1.0f, true},  {0.5f, false}, {0.6f, false}, {0.69f, false},
                          {0.75f, true}, {0.65f, true}, {0.3f, false}};
    for (const Step& s : steps) {
        PlaceTarget(s.attackPointDistance);
        Frames(2);  // measured in one frame's update, decided in the next physics step
        ASSERT_TRUE(ai->attacking) << "the strike is half a second into the attack";
        EXPECT_EQ(AgentSpeed() > 0, s.walking) << s.attackPointDistance;
    }
}

TEST_F(Enemy, AHitDuringAnAttackNeitherEndsItNorChangesTheAnimation) {
    PlaceTarget(1);
    Frames(2);
    ASSERT_TRUE(ai->attacking);
    ASSERT_EQ(Parameter(), 3);
    ai->GetDamage(10);
    Frames(1);
    EXPECT_TRUE(ai->attacking);
    EXPECT_EQ(Parameter(), 3);
    // The strike still lands on time, so the hit did not restart the attack either.
    Seconds(kStrikeSeconds);
    EXPECT_EQ(player->strikes, 1);
}

TEST_F(Enemy, TheStrikeJudgesReachByTheLastMeasuredDistanceWithSlack) {
    struct Case {
        float lastMeasured;
        int strikes;
    };
    // attackRange 2: the strike lands up to 2.2.
    const Case cases[] = {{1.0f, 1}, {2.15f, 1}, {2.3f, 0}};
    for (const Case& c : cases) {
        // A world of its own for each case, so the measured distance and the strike count start
        // afresh.
        EnemyRig rig;
        TestTarget* target = rig.AddTarget(AttackTarget::Kind::Player, {0, 0, 3});
        AIController* enemy = rig.AddEnemy({0, 0, 0});
        rig.Frames(2);
        ASSERT_TRUE(enemy->attacking);
        // One frame at this place records the distance; for 2.15 the player stands at z = 4.15.
        target->GetObject().SetLocalPosition({0, 0, c.lastMeasured + 2});
        rig.Frames(1);
        target->GetObject().SetLocalPosition({0, 0, 30});  // out of preAttackRange: no longer measured
        rig.Seconds(kStrikeSeconds + 0.1f);
        EXPECT_FLOAT_EQ(enemy->distanceToObstacle, c.lastMeasured);
        // The player is far off by the time of the strike and is hit all the same, because only
        // the remembered distance is compared with 2.2.
        EXPECT_EQ(target->strikes, c.strikes) << c.lastMeasured;
        // A miss ends the attack just as a hit does.
        EXPECT_FALSE(enemy->attacking);
    }
}

TEST_F(Enemy, OneStrikePerAnimationEventWhereverTheStateMachineSits) {
    for (bool onRoot : {false, true}) {
        EnemyRig rig;
        TestTarget* target = rig.AddTarget(AttackTarget::Kind::Player, {0, 0, 3});
        AIController* enemy = rig.AddEnemy({0, 0, 0}, onRoot);
        // Checks that the rig really put the state machine where the case wants it; otherwise both
        // rounds could test the same layout.
        ASSERT_EQ(&enemy->GetObject() == &rig.world.FindFirst<Animator>()->GetObject(), onRoot);
        rig.Seconds(kStrikeSeconds + 0.1f);
        EXPECT_EQ(target->strikes, 1) << (onRoot ? "on the controller's object" : "on the body");
        EXPECT_EQ(target->damage, static_cast<float>(enemy->aiDamage));
        rig.Seconds(1);
        EXPECT_EQ(target->strikes, 2) << "the looping attack strikes once a cycle";
    }
}

TEST_F(Enemy, AStrikeWhileDyingChangesNothing) {
    PlaceTarget(1);
    Frames(2);
    ai->GetDamage(100);
    // Calls the strike directly instead of waiting for the animation.
    ai->AAttack();
    EXPECT_EQ(player->strikes, 0);
    // A strike that goes through clears this flag, so finding it still set shows that the call
    // gave up before doing anything.
    EXPECT_TRUE(ai->attacking);
}

TEST(EnemyTarget, TheGateWhenTheFlagIsSetAndTheArenaHasOneElseThePlayer) {
    struct Case {
        int flag;
        bool gate;
        AttackTarget::Kind chosen;
        int flagAfter;
    };
    const Case cases[] = {
        {1, true, AttackTarget::Kind::Gate, 1},
        {1, false, AttackTarget::Kind::Player, 0},
        {0, true, AttackTarget::Kind::Player, 0},
        {2, false, AttackTarget::Kind::Player, 2},  // the level arena's flag: no gate wanted, none cleared
    };
    for (const Case& c : cases) {
        EnemyRig rig;
        TestTarget* player = rig.AddTarget(AttackTarget::Kind::Player, {0, 0, 30});
        // The gate is much nearer than the player, so the case with flag 0 shows that the flag
        // decides and not the distance.
        TestTarget* gate = c.gate ? rig.AddTarget(AttackTarget::Kind::Gate, {3, 0, 3}) : nullptr;
        // Must be set before the enemy's first frame, which chooses the target and, when a gate is
        // wanted but there is none, turns the flag from 1 to 0.
        ModeScript::m = c.flag;
        AIController* enemy = rig.AddEnemy({0, 0, 0});
        rig.Frames(1);
        const TestTarget* chosen = c.chosen == AttackTarget::Kind::Gate ? gate : player;
        EXPECT_EQ(enemy->aiTarget.Get(), &chosen->GetObject()) << c.flag << " " << c.gate;
        EXPECT_EQ(enemy->targetCollider.Get(), chosen->GetComponent<Collider>());
        EXPECT_EQ(ModeScript::m, c.flagAfter) << c.flag << " " << c.gate;
        if (chosen == gate) {
            rig.Seconds(0.2f);
            Vec3 aimed = gate->GetComponent<Collider>()->ClosestPointOnBounds(enemy->attackObject->Position());
            EXPECT_EQ(enemy->agent->destination, aimed) << "within preAttackRange it walks to the box";
        }
    }
}

TEST_F(Enemy, ADeadBodyInViewStaysAndGoesOnceNoCameraSeesIt) {
    Object* eye = world.CreateObject("Eye");
    // Behind the enemy and looking along +z, so the body at the origin is in view.
    eye->SetLocalPosition({0, 1, -10});
    eye->AddComponent<Camera>();
    // Turns false once the object is destroyed, which a plain pointer such as `ai` could not tell.
    ObjectRef enemy = &ai->GetObject();
    ai->GetDamage(100);
    Seconds(AIController::kDyingSeconds + 0.1f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(enemy->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_FALSE(enemy->GetComponent<AudioSource>()->IsPlaying());
    EXPECT_EQ(enemy->layer, kIgnoreRaycastLayer);
    Seconds(5);
    ASSERT_TRUE(enemy) << "still in view";
    // Half a turn puts the body behind the camera. It goes at the next periodic check and not at
    // once, hence the wait of one full interval.
    eye->SetLocalRotation(Quat::Euler(0, 180, 0));
    Seconds(AIController::kVisibleRecheckSeconds + 0.1f);
    EXPECT_FALSE(enemy);
}

TEST_F(Enemy, ADeadBodyOutOfViewGoesWhenItsBodyIsStripped) {
    ObjectRef enemy = &ai->GetObject();
    ai->GetDamage(100);
    // The fixture has no camera, so nothing sees the body. It must last until just before
    // kDyingSeconds and be gone just after, with no further wait.
    Seconds(AIController::kDyingSeconds - 0.1f);
    EXPECT_TRUE(enemy);
    Seconds(0.2f);
    EXPECT_FALSE(enemy);
}

TEST_F(Enemy, StopsRepathingWhenDespawnedAndWalksAgainWhenEnabled) {
    PlaceTarget(3);
    Frames(1);
    ai->despawnDistance = 10;
    Frames(1);
    EXPECT_FALSE(ai->despawned);
    PlaceTarget(30);
    Seconds(0.2f);
    ASSERT_TRUE(ai->despawned);
    // Remembered before the player moves on to 40, so any new path would show as a different
    // destination.
    const Vec3 lastDestination = ai->agent->destination;
    PlaceTarget(40);
    Seconds(2);
    EXPECT_EQ(ai->agent->destination, lastDestination) << "despawned: the agent keeps its last destination";

    ai->GetObject().SetActive(false);
    ai->GetObject().SetActive(true);
    EXPECT_FALSE(ai->despawned);
    EXPECT_EQ(ai->setAnimation, 2);
    // The player is still 40 away; with the limit left at 10 the enemy would despawn again instead
    // of walking.
    ai->despawnDistance = 10000;
    Seconds(1.1f);
    // Beyond preAttackRange it walks to the target's position, not to the nearest point of its box
    // as it does close up.
    EXPECT_EQ(ai->agent->destination, player->GetObject().Position()) << "re-paths from its next pass";
}

TEST(EnemyKitGun, AKillRaisesTheClipCounterUpToTenAndShowsIt) {
    struct Case {
        int clips;
        int after;
        std::string text;
    };
    // 9 goes up to the limit of 10, while 12 is left as it is and not cut down to 10. The label
    // keeps "untouched" there, so it is written only when the counter changes.
    const Case cases[] = {{0, 1, "1 / 10"}, {9, 10, "10 / 10"}, {10, 10, "untouched"}, {12, 12, "untouched"}};
    for (const Case& c : cases) {
        EnemyRig rig;
        rig.AddTarget(AttackTarget::Kind::Player, {0, 0, 30});
        auto* gun = rig.world.CreateObject("KitGun")->AddComponent<KitGun>();
        gun->clips = c.clips;
        Object* hud = rig.world.CreateObject("HUD");
        Object* label = rig.world.CreateObject("AmmoText", hud);
        label->AddComponent<Text>()->text = "untouched";
        hud->AddComponent<GameMenu>()->ammoText = label;
        AIController* enemy = rig.AddEnemy({0, 0, 0});
        rig.Frames(1);
        // Leaves the enemy at 70, alive, so the counter must not move yet; the next 100 kills it.
        enemy->GetDamage(30);
        EXPECT_EQ(gun->clips, c.clips) << "only a kill counts";
        enemy->GetDamage(100);
        EXPECT_EQ(gun->clips, c.after) << c.clips;
        EXPECT_EQ(label->GetComponent<Text>()->text, c.text) << c.clips;
    }
}

}  // namespace
}  // namespace holdout::test
