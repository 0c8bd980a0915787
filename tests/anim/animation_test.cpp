/*
 * Plays small JSON clips on a two-object rig in a test world and checks the weights, local poses,
 * playing state and warnings that result. The fixture writes and loads the clips, then builds the
 * rig and wakes it; tests start playback and step the world in frames of 0.1 s, so expected poses
 * follow from the frame count. Tests that add a second object also fill in its clips before waking
 * it, because waking is when the names are looked up.
 */
#include <gtest/gtest.h>

#include "anim_content.h"
#include "platform/anim/animation.h"

namespace holdout::test {
namespace {

// "Arm" rests at x 0 under "Hold" and slides from x 2 to x 4 under "Swing", turning to 90
// degrees about y; "Kick" is short and does not loop.
struct AnimationPlayer : AnimatedWorld {
    Object* gun = nullptr;
    Object* arm = nullptr;
    Animation* animation = nullptr;

    void SetUp() override {
        content.Write("clips/Hold.json", R"({"length": 1, "loop": true,
            "keys": [{"path": "Arm", "time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]}]})");
        // The only rotation key holds for the whole clip, so a blended angle depends on the
        // weights alone. Position moves 2 units a second: x is 2 + 2t until the loop wraps.
        content.Write("clips/Swing.json", R"({"length": 1, "loop": true,
            "keys": [{"path": "Arm", "time": 0, "position": [2, 0, 0], "rotation": [0, 90, 0]},
                     {"path": "Arm", "time": 1, "position": [4, 0, 0]}]})");
        content.Write("clips/Kick.json", R"({"length": 0.25,
            "keys": [{"path": "Arm", "time": 0, "scale": [1, 1, 1]}, {"path": "Arm", "time": 0.25, "scale": [3, 3, 3]}]})");
        UseContent();
        gun = Dormant("Gun");
        arm = Dormant("Arm", gun);
        animation = gun->AddComponent<Animation>();
        animation->clips = {"Hold", "Swing", "Kick"};
        world.Wake(*gun);
    }
};

TEST_F(AnimationPlayer, CrossFadeBlendsWeightsAndPosesThenLeavesOnlyTheNewClip) {
    animation->Play("Hold");
    Run(1);
    animation->CrossFade("Swing", 1.0f);
    Run(5);  // halfway

    EXPECT_NEAR(animation->Weight("Hold"), 0.5f, 1e-4f);
    EXPECT_NEAR(animation->Weight("Swing"), 0.5f, 1e-4f);
    // Swing samples x 3 at 0.5 s; half of it over Hold's 0.
    EXPECT_NEAR(arm->localPosition.x, 1.5f, 1e-3f);
    EXPECT_NEAR(Angle(arm->localRotation, Quat::Euler(0, 45, 0)), 0, 0.05f);

    // Now 1.1 s into a fade of 1 s, so Hold must have stopped, not just faded to weight 0.
    Run(6);
    EXPECT_FALSE(animation->IsPlaying("Hold"));
    EXPECT_TRUE(animation->IsPlaying("Swing"));
    EXPECT_FLOAT_EQ(animation->Weight("Swing"), 1);
    EXPECT_NEAR(Angle(arm->localRotation, Quat::Euler(0, 90, 0)), 0, 0.05f);
}

// With no clip to fade from, the share Swing has not yet taken stays with the part's own pose, so
// the part does not jump.
TEST_F(AnimationPlayer, CrossFadeFromNothingStartsFromWhereThePartsAre) {
    arm->SetLocalPosition({10, 0, 0});
    animation->CrossFade("Swing", 1.0f);
    Run(5);
    // Half of Swing's x 3 at 0.5 s over the part's own x 10.
    EXPECT_NEAR(arm->localPosition.x, 6.5f, 1e-3f);
}

TEST_F(AnimationPlayer, ClipThatDoesNotLoopHoldsItsEndAndStops) {
    animation->Play("Kick");
    Run(1);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NEAR(arm->localScale.x, 1.8f, 1e-3f);  // 0.1 of 0.25 s, linear from 1 to 3
    // 0.3 s in all, past the end at 0.25 s: time is held there, so the scale is the last key's 3
    // and not an extrapolated 3.4.
    Run(2);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(arm->localScale.x, 3);
}

TEST_F(AnimationPlayer, TimeScaleZeroFreezesPlayback) {
    animation->Play("Kick");
    Run(1);
    world.SetTimeScale(0);
    // At normal speed these frames would add 1 s and end Kick.
    Run(10);
    EXPECT_TRUE(animation->IsPlaying("Kick"));
    EXPECT_NEAR(arm->localScale.x, 1.8f, 1e-3f);
}

TEST_F(AnimationPlayer, LengthOfHeldClipsAndWarningsForUnknownNames) {
    EXPECT_FLOAT_EQ(animation->Length("Kick"), 0.25f);
    EXPECT_FLOAT_EQ(animation->Length("Reload"), 0);
    EXPECT_TRUE(world.GetLog().Contains("Animation on 'Gun': it holds no clip named 'Reload'"));

    Object* other = Dormant("Other");
    other->AddComponent<Animation>()->clips = {"Hold", "Fyre"};
    // Waking alone reports the missing clip; nothing has asked to play it.
    world.Wake(*other);
    EXPECT_TRUE(world.GetLog().Contains("Animation on 'Other': no clip named 'Fyre' in content/clips"));
}

TEST_F(AnimationPlayer, AClipHeldUnderAnotherNamePlaysByThatName) {
    Object* other = Dormant("Other");
    Object* otherArm = Dormant("Arm", other);
    auto* held = other->AddComponent<Animation>();
    // The name callers use stands before the sign, the library's clip after it. The clip's own
    // name then finds nothing, hence the length 0 for "Kick".
    held->clips = {"Fire=Kick", "Reload=Swing"};
    world.Wake(*other);
    EXPECT_FLOAT_EQ(held->Length("Fire"), 0.25f);
    EXPECT_FLOAT_EQ(held->Length("Kick"), 0);
    held->Play("Reload");
    for (int frame = 0; frame < 5; ++frame) world.Frame(0.1f);
    EXPECT_TRUE(held->IsPlaying("Reload"));
    EXPECT_NEAR(otherArm->localPosition.x, 3, 1e-3f);
}

TEST_F(AnimationPlayer, APartDestroyedIsLeftAloneAndOneMovedElsewhereIsPosedUntilItGoes) {
    Object* other = Dormant("Other");
    Object* otherArm = Dormant("Arm", other);
    Object* hand = Dormant("Hand", otherArm);
    content.Write("clips/Wave.json", R"({"length": 1, "loop": true,
        "keys": [{"path": "Arm", "time": 0, "position": [2, 0, 0]}, {"path": "Arm", "time": 1, "position": [4, 0, 0]},
                 {"path": "Arm/Hand", "time": 0, "position": [0, 2, 0]}, {"path": "Arm/Hand", "time": 1, "position": [0, 4, 0]}]})");
    // Builds a new library from the whole folder, so the clips from SetUp are still in it beside
    // Wave.
    UseContent();
    auto* waving = other->AddComponent<Animation>();
    waving->clips = {"Wave"};
    world.Wake(*other);
    waving->Play("Wave");
    Run(2);
    EXPECT_NEAR(hand->localPosition.y, 2.4f, 1e-3f);

    // "Arm/Hand" no longer leads to the hand from Other, yet 0.3 s still gives y 2 + 0.3 * 2 =
    // 2.6: a part stays bound to its object, not to its path.
    hand->SetParent(gun);
    Run(1);
    EXPECT_NEAR(hand->localPosition.y, 2.6f, 1e-3f) << "still the clip's part";
    world.Destroy(hand);
    Run(2);
    EXPECT_NEAR(otherArm->localPosition.x, 3, 1e-3f);
    world.Destroy(otherArm);
    Run(2);
    EXPECT_TRUE(waving->IsPlaying("Wave"));
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace holdout::test
