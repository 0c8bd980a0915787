/*
 * Checks how the HUD menu stops and restarts play, and how its settings reach the sound and the
 * records. Pausing sets the time scale to zero, raises the camera's otherTimeSystem flag and mutes
 * the sources present; resuming undoes all three, while game over leaves the camera alone. The
 * fixture hangs a hidden panel with two sliders under the menu. Opening the panel loads the
 * listener volume into the music slider, and DoneButton applies and stores what the sliders then
 * hold.
 */
#include <gtest/gtest.h>

#include "arena.h"
#include "game/flow/record_keys.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/action_camera.h"
#include "platform/ui/slider.h"

namespace holdout::test {
namespace {

// The HUD of Arena with its settings panel, two sliders, a sound and the action camera.
struct PauseMenu : ::testing::Test {
    // Must stay the first member: the initialisers of camera and music below create their objects
    // in its world.
    Arena arena;
    ActionCamera* camera = arena.world.CreateObject("MainCamera")->AddComponent<ActionCamera>();
    AudioSource* music = arena.world.CreateObject("Music")->AddComponent<AudioSource>();
    Slider* cameraSlider = nullptr;
    Slider* musicSlider = nullptr;

    PauseMenu() {
        Object* panel = arena.world.CreateObject("SettingsPanel", &arena.menu->GetObject());
        panel->SetActive(false);
        arena.menu->settingsPanel = panel;
        cameraSlider = NewSlider(panel, "CameraSlider", 1, 30);
        musicSlider = NewSlider(panel, "MusicSlider", 0, 1);
        arena.menu->cameraSlider = &cameraSlider->GetObject();
        arena.menu->musicSlider = &musicSlider->GetObject();
    }
    Slider* NewSlider(Object* panel, const std::string& name, float min, float max) {
        Slider* slider = arena.world.CreateObject(name, panel)->AddComponent<Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        return slider;
    }
    Audio& Sound() { return arena.world.Get<Audio>(); }
};

TEST_F(PauseMenu, PauseMutesTheSourcesOfThatMomentAndResumeEveryOneFoundThen) {
    arena.menu->PauseGame();
    EXPECT_EQ(arena.world.TimeScale(), 0);
    EXPECT_TRUE(camera->otherTimeSystem);
    EXPECT_TRUE(music->mute);
    AudioSource* lateComer = arena.world.CreateObject("Late")->AddComponent<AudioSource>();
    EXPECT_FALSE(lateComer->mute);  // created while paused: stays audible
    // Muted by hand after the pause, so that resuming has to search for sources afresh; a list
    // kept from the pause would miss this one and leave it silent.
    lateComer->mute = true;

    arena.menu->ResumeGame();
    EXPECT_EQ(arena.world.TimeScale(), 1);
    EXPECT_FALSE(camera->otherTimeSystem);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(lateComer->mute);
}

TEST_F(PauseMenu, GameOverMutesAndFreezesButLeavesTheCamera) {
    arena.menu->GameOver();
    EXPECT_EQ(arena.world.TimeScale(), 0);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(camera->otherTimeSystem);
}

TEST_F(PauseMenu, SettingsOpenAtTheListenerVolumeAndApplyItAtOnce) {
    Sound().SetListenerVolume(0.3f);
    cameraSlider->SetValue(17);
    arena.menu->ShowSettingsPanel();
    EXPECT_TRUE(arena.menu->settingsPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(musicSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(cameraSlider->value, 17);  // the camera slider is left as it was

    musicSlider->SetValue(0.8f);
    cameraSlider->SetValue(6);
    arena.menu->DoneButton();
    EXPECT_FLOAT_EQ(Sound().ListenerVolume(), 0.8f);
    // The default of -1 lies outside both sliders' ranges, so a key that was never written cannot
    // pass for a stored value.
    EXPECT_FLOAT_EQ(arena.Records().GetFloat(record_keys::kAudioVolume, -1), 0.8f);
    EXPECT_FLOAT_EQ(arena.Records().GetFloat(record_keys::kRotateSpeed, -1), 6);
    EXPECT_FALSE(arena.menu->settingsPanel->ActiveSelf());
}

}  // namespace
}  // namespace holdout::test
