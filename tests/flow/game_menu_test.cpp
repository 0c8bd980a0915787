/*
 * Tests the in-game menu at four levels of wiring: every reference filled, none filled, a full
 * arena with ads, and a settings panel with sliders, music and camera. Calls go straight to the
 * menu or through its described operations by name. Their effects are read from labels, active
 * flags, the time scale, mute flags, the listener volume and stored records. Most effects are
 * checked right after the call, without running a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/game_menu.h"
#include "game/flow/record_keys.h"
#include "game_world.h"
#include "menu_arena.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/action_camera.h"
#include "platform/services/ad_service.h"
#include "platform/store/record_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace holdout::test {
namespace {

// A HUD whose references all point at objects of their own, the labels carrying a Text.
struct Hud : ::testing::Test {
    GameWorld world;
    GameMenu* menu = nullptr;

    Hud() {
        world.GetLog().SetEcho(false);
        menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
        // Walks the menu's described fields and fills each with a child named after it, so a newly
        // described reference is covered without changes here. The cast below requires every
        // described field to be an ObjectRef.
        for (const FieldDescription& field : menu->Type().fields) {
            Object* shown = world.CreateObject(field.name, &menu->GetObject());
            shown->AddComponent<Text>();
            *static_cast<ObjectRef*>(field.address(*menu)) = shown;
        }
    }
    std::string Label(const ObjectRef& object) { return object->GetComponent<Text>()->text; }
    // at() throws for a name that is not registered, so a misspelt or removed operation fails the
    // test.
    void Call(const std::string& operation) { menu->Type().operations.at(operation)(*menu); }
};

TEST_F(Hud, TextsAreThePrefixAndPlainDecimalNumbers) {
    struct Case {
        std::function<void(GameMenu&)> call;
        ObjectRef GameMenu::*label;
        std::string expected;
    };
    // Negative values appear as they are, without clamping, and the largest 32-bit int appears
    // without digit grouping.
    const Case cases[] = {
        {[](GameMenu& m) { m.SetAmmo(12, 60); }, &GameMenu::ammoText, "12 / 60"},
        {[](GameMenu& m) { m.SetAmmo(0, 0); }, &GameMenu::ammoText, "0 / 0"},
        {[](GameMenu& m) { m.SetAmmo(-3, 1000000); }, &GameMenu::ammoText, "-3 / 1000000"},
        {[](GameMenu& m) { m.ShowScores(35); }, &GameMenu::scoresText, "SCORES : 35"},
        {[](GameMenu& m) { m.ShowScores(-120); }, &GameMenu::scoresText, "SCORES : -120"},
        {[](GameMenu& m) { m.ShowBestScores(0); }, &GameMenu::bestScoresText, "BEST SCORES : 0"},
        {[](GameMenu& m) { m.ShowBestScores(2147483647); }, &GameMenu::bestScoresText, "BEST SCORES : 2147483647"},
    };
    for (const Case& c : cases) {
        // All cases share one menu, so each call must replace the text left by the one before.
        c.call(*menu);
        EXPECT_EQ(Label(menu->*c.label), c.expected);
    }
}

TEST_F(Hud, SecondScoreCallOfAFrameIsTheOneShown) {
    menu->ShowScores(5);
    menu->ShowScores(10);
    // The frame gives anything deferred a chance to run; the later text must survive it.
    world.Frame(1.0f / 60);
    EXPECT_EQ(Label(menu->scoresText), "SCORES : 10");
}

TEST_F(Hud, ShowAndHideSwitchOnlyTheirObjectAndRepeatHarmlessly) {
    struct Pair {
        std::string show, hide;
        ObjectRef GameMenu::*shown;
    };
    const Pair pairs[] = {
        {"ShowBitaImage", "HideBitaImage", &GameMenu::bitaImage},
        {"ShowPistoletImage", "HidePistoletImage", &GameMenu::pistoletImage},
        {"ShowAvtomatImage", "HideAvtomatImage", &GameMenu::avtomatImage},
        {"ShowMp5Image", "HideMp5Image", &GameMenu::mp5Image},
        {"ShowShotgunImage", "HideShotgunImage", &GameMenu::shotgunImage},
        {"ShowAmmo", "HideAmmo", &GameMenu::ammoText},
        {"ShowZoomButton", "HideZoomButton", &GameMenu::zoomButton},
        {"ShowReloadButton", "HideReloadButton", &GameMenu::reloadButton},
    };
    for (const Pair& p : pairs) {
        Object* target = (menu->*p.shown).Get();
        // Each operation runs twice, because a toggle in place of a plain set would undo itself on
        // the second call.
        Call(p.hide);
        Call(p.hide);
        EXPECT_FALSE(target->ActiveSelf()) << p.hide;
        Call(p.show);
        Call(p.show);
        EXPECT_TRUE(target->ActiveSelf()) << p.show;
        int othersHidden = 0;
        // Adds one for each hidden child other than the target. Every pair ends by showing its
        // object, so the next pair again starts with all children active.
        for (Object* o : menu->GetObject().Children()) othersHidden += o != target && !o->ActiveSelf();
        EXPECT_EQ(othersHidden, 0) << p.hide << " hid another object";
    }
    Call("ShowLoadingImage");
    EXPECT_TRUE(menu->loadingPanel->ActiveSelf());
}

// Every reference left empty, or pointing at an object without a label: what needs no
// object still happens, and nothing is made or complained about.
TEST(HudWithoutObjects, DoesWhatNeedsNoObjectAndSkipsTheRest) {
    GameWorld world;
    world.GetLog().SetEcho(false);
    GameMenu* menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
    AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>();
    Object* unlabelled = world.CreateObject("AmmoText");
    // Counted after the test's own objects are made, so any later difference comes from the menu.
    const size_t objects = world.AllObjects().size();

    menu->PauseGame();
    // Time and sound are changed although no panel or camera is there to go with them.
    EXPECT_EQ(world.TimeScale(), 0);
    EXPECT_TRUE(music->mute);
    menu->ResumeGame();
    EXPECT_EQ(world.TimeScale(), 1);
    EXPECT_FALSE(music->mute);
    menu->GameOver();
    EXPECT_EQ(world.TimeScale(), 0);
    EXPECT_TRUE(music->mute);

    // A volume written by DoneButton without a slider to read from would show up as a change from
    // 0.4.
    world.Get<Audio>().SetListenerVolume(0.4f);
    menu->ShowSettingsPanel();
    menu->DoneButton();  // no sliders: nothing to apply or store
    EXPECT_FLOAT_EQ(world.Get<Audio>().ListenerVolume(), 0.4f);
    EXPECT_FALSE(world.Get<RecordStore>().HasKey(record_keys::kAudioVolume));
    EXPECT_FALSE(world.Get<RecordStore>().HasKey(record_keys::kRotateSpeed));

    // Picks operations by name prefix, so Show and Hide operations added later are run here as
    // well. The score calls take a number and are made by hand below.
    for (const auto& [name, operation] : menu->Type().operations) {
        if (name.starts_with("Show") || name.starts_with("Hide")) operation(*menu);
    }
    menu->ShowScores(3);
    menu->ShowBestScores(4);
    // From here the reference is filled but its object has no Text, which is a different case from
    // an empty reference.
    menu->ammoText = unlabelled;
    menu->SetAmmo(1, 2);
    EXPECT_EQ(unlabelled->GetComponent<Text>(), nullptr) << "no label is made for the text";
    menu->HideAmmo();
    EXPECT_FALSE(unlabelled->ActiveSelf()) << "the object itself is still shown and hidden";
    EXPECT_EQ(world.AllObjects().size(), objects);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

struct MenuWithAds : ::testing::Test, MenuArena {};

TEST_F(MenuWithAds, PauseAndResumeReachOnlySourcesOnActiveObjectsAndTheBanner) {
    // Pausing can show a banner only when one is loaded, so without this the banner checks below
    // would mean nothing.
    ASSERT_TRUE(Ads().IsBannerReady());
    menu->PauseGame();
    EXPECT_TRUE(Ads().BannerShown());
    EXPECT_TRUE(onActive->mute);
    EXPECT_FALSE(onInactive->mute);
    EXPECT_FALSE(underInactive->mute);

    // Muted by hand, since pausing passed them by; only then can it be seen that resuming passes
    // them by too.
    onInactive->Mute();
    underInactive->Mute();
    menu->ResumeGame();
    EXPECT_FALSE(Ads().BannerShown());
    EXPECT_FALSE(onActive->mute);
    EXPECT_TRUE(onInactive->mute) << "an inactive object's source is not unmuted";
    EXPECT_TRUE(underInactive->mute);
}

// The HUD with its settings panel, two sliders, a sound and the action camera.
struct PauseMenu : ::testing::Test {
    // Must stay the first member: the initialisers below create their objects in it, and members
    // are initialised in order of declaration.
    GameWorld world;
    GameMenu* menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
    ActionCamera* camera = world.CreateObject("MainCamera")->AddComponent<ActionCamera>();
    AudioSource* music = world.CreateObject("Music")->AddComponent<AudioSource>();
    Slider* cameraSlider = nullptr;
    Slider* musicSlider = nullptr;

    PauseMenu() {
        Object* panel = world.CreateObject("SettingsPanel", &menu->GetObject());
        // Starts hidden, so that opening the settings makes a visible difference.
        panel->SetActive(false);
        menu->settingsPanel = panel;
        // The ranges hold the values the tests set: 17 and 6 for the camera, and a listener volume
        // between 0 and 1 for the music.
        cameraSlider = NewSlider(panel, "CameraSlider", 1, 30);
        musicSlider = NewSlider(panel, "MusicSlider", 0, 1);
        menu->cameraSlider = &cameraSlider->GetObject();
        menu->musicSlider = &musicSlider->GetObject();
    }
    Slider* NewSlider(Object* panel, const std::string& name, float min, float max) {
        Slider* slider = world.CreateObject(name, panel)->AddComponent<Slider>();
        slider->minValue = min;
        slider->maxValue = max;
        return slider;
    }
    Audio& Sound() { return world.Get<Audio>(); }
    RecordStore& Records() { return world.Get<RecordStore>(); }
};

TEST_F(PauseMenu, PauseMutesTheSourcesOfThatMomentAndResumeEveryOneFoundThen) {
    menu->PauseGame();
    EXPECT_EQ(world.TimeScale(), 0);
    EXPECT_TRUE(camera->otherTimeSystem);
    EXPECT_TRUE(music->mute);
    AudioSource* lateComer = world.CreateObject("Late")->AddComponent<AudioSource>();
    EXPECT_FALSE(lateComer->mute);  // created while paused: stays audible
    // Muted by hand after the pause began. Resuming unmutes it as well, so it looks for sources
    // afresh instead of restoring a list kept from PauseGame.
    lateComer->mute = true;

    menu->ResumeGame();
    EXPECT_EQ(world.TimeScale(), 1);
    EXPECT_FALSE(camera->otherTimeSystem);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(lateComer->mute);
}

TEST_F(PauseMenu, GameOverMutesAndFreezesButLeavesTheCamera) {
    menu->GameOver();
    EXPECT_EQ(world.TimeScale(), 0);
    EXPECT_TRUE(music->mute);
    // Unlike PauseGame, which sets this flag, GameOver stops time and sound but does not touch the
    // camera.
    EXPECT_FALSE(camera->otherTimeSystem);
}

TEST_F(PauseMenu, SettingsOpenAtTheListenerVolumeAndApplyItAtOnce) {
    // Changed after the sliders were made, so the music slider can show 0.3 only if opening the
    // panel reads the current volume.
    Sound().SetListenerVolume(0.3f);
    cameraSlider->SetValue(17);
    menu->ShowSettingsPanel();
    EXPECT_TRUE(menu->settingsPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(musicSlider->value, 0.3f);
    EXPECT_FLOAT_EQ(cameraSlider->value, 17);  // the camera slider is left as it was

    musicSlider->SetValue(0.8f);
    cameraSlider->SetValue(6);
    // Both slider values take effect here: the music value goes to the listener and the records,
    // the camera value to the rotate speed record, and the panel closes.
    menu->DoneButton();
    EXPECT_FLOAT_EQ(Sound().ListenerVolume(), 0.8f);
    // The fallback of -1 lies outside both slider ranges, so a record that was never written
    // cannot pass for a stored value.
    EXPECT_FLOAT_EQ(Records().GetFloat(record_keys::kAudioVolume, -1), 0.8f);
    EXPECT_FLOAT_EQ(Records().GetFloat(record_keys::kRotateSpeed, -1), 6);
    EXPECT_FALSE(menu->settingsPanel->ActiveSelf());
}

}  // namespace
}  // namespace holdout::test
