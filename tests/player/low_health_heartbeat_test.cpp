/*
 * Checks that a looping sound plays only while the player's health is above 0 and below 30, and
 * that it runs on unbroken. Health is written straight into the rig, frames are run, and the audio
 * source beside the component is inspected.
 */
#include "game/player/low_health_heartbeat.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "player_rig.h"

namespace holdout::test {
namespace {

TEST(LowHealthHeartbeat, BeatsWhileHealthLiesBelowThirtyAndAboveNothing) {
    BodyRig rig;
    auto* heartbeat = rig.eye->AddComponent<AudioSource>();
    heartbeat->clip = "heartbeat";
    heartbeat->loop = true;
    rig.eye->AddComponent<LowHealthHeartbeat>();
    struct Row {
        float health;
        bool beating;
    };
    // One rig goes through the rows in order, so they also cover starting, stopping and starting
    // again; 30 and 0 themselves are silent.
    const Row rows[] = {{100, false}, {31, false}, {30, false}, {29.5f, true}, {10, true},
                        {50, false},  {12, true},  {0, false},  {-8, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.health);
        rig.health->currentHealth = row.health;
        rig.Run(0.5);
        EXPECT_EQ(heartbeat->IsPlaying(), row.beating);
        if (row.beating) {
            EXPECT_EQ(heartbeat->Voices().front().clip->name, "heartbeat");
        }
    }
    // Beating on: the loop runs on, never restarted frame by frame.
    rig.health->currentHealth = 20;
    rig.Run(0.1);
    // A restart would throw the position back, so it must advance by just the time run.
    double started = heartbeat->Voices().front().position;
    rig.Run(0.3);
    EXPECT_NEAR(heartbeat->Voices().front().position, started + 0.3, 1e-3);
}

TEST(LowHealthHeartbeat, WithoutHealthAboveOrASourceBesideItNothingHappens) {
    BodyRig rig;
    rig.health->currentHealth = 10;
    // This object has a source but no health above it; the eye below has the reverse.
    Object* loose = rig.world.CreateObject("Loose");
    auto* unheard = loose->AddComponent<AudioSource>();
    unheard->clip = "heartbeat";
    loose->AddComponent<LowHealthHeartbeat>();
    rig.eye->AddComponent<LowHealthHeartbeat>();  // no source of its own
    rig.Run(0.2);
    EXPECT_FALSE(unheard->IsPlaying());
    EXPECT_FALSE(rig.source->IsPlaying());
}

}  // namespace
}  // namespace holdout::test
