/*
 * Hits a gate in a Defense arena and checks what follows: half the damage comes off its health,
 * the bar shrinks in proportion and a sound plays. A hit that leaves zero health or less finishes
 * the match, which stores the director's score and leads to the results scene. Finished matches
 * are counted by the END lines in the world's log.
 */
#include <gtest/gtest.h>

#include "arena.h"
#include "game/directors/gate_script.h"
#include "game/directors/level_defense_script.h"
#include "platform/audio/audio_source.h"

namespace holdout::test {
namespace {

struct Gate : ::testing::Test {
    Arena arena;
    LevelDefenseScript* director = arena.AddDirector<LevelDefenseScript>();
    GateScript* gate = nullptr;
    AudioSource* source = nullptr;

    Gate() {
        Object* object = arena.world.CreateObject("Gate");
        source = object->AddComponent<AudioSource>();
        // The sound and the bar are assigned after the component is added but before the first
        // frame, in which the gate reads them.
        gate = object->AddComponent<GateScript>();
        gate->gateSound = "gate_hit";
        Object* bar = arena.world.CreateObject("HealthBar", object);
        bar->SetLocalScale({2, 0.3f, 0.1f});
        gate->healthCube = bar;
        arena.world.Frame(1.0f / 60);  // the gate takes its starting health and bar
    }
    Vec3 Bar() const { return gate->healthCube->localScale; }
    // Counts over the whole log, so the result grows through a test and isn't reset between hits.
    int Ends() {
        int ends = 0;
        for (const LogLine& line : arena.world.GetLog().Lines()) ends += line.text == "END" ? 1 : 0;
        return ends;
    }
};

// A hit of 4 takes 2 of the 10 health, and so a fifth of the bar's width of 2, which is 0.4. After
// four hits 2 health and a width of 0.4 remain.
TEST_F(Gate, FourHitsOfFourTakeEightHealthAndFourFifthsOfTheBar) {
    for (int hit = 1; hit <= 4; ++hit) {
        EXPECT_EQ(arena.world.SendMessage(gate->GetObject(), "ApplyDamage", 4), 1);
        EXPECT_FLOAT_EQ(gate->currentHealth, 10 - 2.0f * hit);
        EXPECT_NEAR(Bar().x, 2 - 0.4f * hit, 1e-5f);
        EXPECT_EQ(Bar().y, 0.3f);
        EXPECT_EQ(Bar().z, 0.1f);
        EXPECT_EQ(source->Voices().size(), static_cast<size_t>(hit));  // the sound once a hit
    }
    EXPECT_EQ(Ends(), 0);
    EXPECT_FALSE(arena.Records().HasKey(record_keys::kDefense.scores));
}

TEST_F(Gate, AHitLeavingZeroOrLessEndsTheMatchEveryTime) {
    director->playerScores = 70;
    // 19 halves to 9.5 and leaves 0.5, so damage isn't rounded to whole points; the next hit of 1
    // takes exactly that half.
    gate->ApplyDamage(19);
    EXPECT_FLOAT_EQ(gate->currentHealth, 0.5f);
    EXPECT_EQ(Ends(), 0);
    gate->ApplyDamage(1);
    EXPECT_EQ(gate->currentHealth, 0);
    EXPECT_NEAR(Bar().x, 0, 1e-5f);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(arena.Records().GetInt(record_keys::kDefense.scores, -1), 70);
    // Health goes from 0 to -2, so the bar's width turns negative and a second END is logged.
    gate->ApplyDamage(4);  // no latch
    EXPECT_EQ(Ends(), 2);
    EXPECT_LT(Bar().x, 0);
    arena.world.Frame(1.0f / 60);
    EXPECT_EQ(arena.world.SceneName(), "ResultsScene");
}

}  // namespace
}  // namespace holdout::test
