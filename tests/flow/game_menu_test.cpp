#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"
#include "game/flow/game_menu.h"
#include "game/flow/my_admob_script.h"
#include "game/flow/record_keys.h"
#include "game_world.h"
#include "platform/audio/audio_source.h"
#include "platform/services/ad_service.h"
#include "platform/store/record_store.h"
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
        for (const FieldDescription& field : menu->Type().fields) {
            Object* shown = world.CreateObject(field.name, &menu->GetObject());
            shown->AddComponent<Text>();
            *static_cast<ObjectRef*>(field.address(*menu)) = shown;
        }
    }
    std::string Label(const ObjectRef& object) { return object->GetComponent<Text>()->text; }
    void Call(const std::string& operation) { menu->Type().operations.at(operation)(*menu); }
};

TEST_F(Hud, TextsAreThePrefixAndPlainDecimalNumbers) {
    struct Case {
        std::function<void(GameMenu&)> call;
        ObjectRef GameMenu::*label;
        std::string expected;
    };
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
        c.call(*menu);
        EXPECT_EQ(Label(menu->*c.label), c.expected);
    }
}

TEST_F(Hud, SecondScoreCallOfAFrameIsTheOneShown) {
    menu->ShowScores(5);
    menu->ShowScores(10);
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
        Call(p.hide);
        Call(p.hide);
        EXPECT_FALSE(target->ActiveSelf()) << p.hide;
        Call(p.show);
        Call(p.show);
        EXPECT_TRUE(target->ActiveSelf()) << p.show;
        int othersHidden = 0;
        for (Object* o : menu->GetObject().Children()) othersHidden += o != target && !o->ActiveSelf();
        EXPECT_EQ(othersHidden, 0) << p.hide << " hid another object";
    }
    Call("ShowLoadingImage");
    EXPECT_TRUE(menu->loadingPanel->ActiveSelf());
}

TEST(HudWithoutObjects, SkipsAbsentObjectsAndLabelsWithoutText) {
    GameWorld world;
    GameMenu* menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
    for (const auto& [name, operation] : menu->Type().operations) operation(*menu);
    menu->ShowScores(3);
    menu->ShowBestScores(4);
    Object* unlabelled = world.CreateObject("AmmoText");
    menu->ammoText = unlabelled;
    menu->SetAmmo(1, 2);
    EXPECT_EQ(unlabelled->GetComponent<Text>(), nullptr);
}

// A HUD in an arena whose ad client has a banner and an interstitial loaded, with sounds on
// an active object, an inactive one and the child of an inactive one.
struct MenuArena {
    GameWorld world;
    GameMenu* menu = nullptr;
    AudioSource* onActive = nullptr;
    AudioSource* onInactive = nullptr;
    AudioSource* underInactive = nullptr;

    MenuArena() {
        world.GetLog().SetEcho(false);
        MyAdmobScript::InitAds(world);
        menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
        onActive = world.CreateObject("Music")->AddComponent<AudioSource>();
        Object* off = world.CreateObject("Off");
        onInactive = off->AddComponent<AudioSource>();
        underInactive = world.CreateObject("Child", off)->AddComponent<AudioSource>();
        off->SetActive(false);
        // The menu asks for the ads in its first frame; the answers come half a second later.
        for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    }
    AdClient& Ads() { return *MyAdmobScript::client; }
};

struct MenuWithAds : ::testing::Test, MenuArena {};

TEST_F(MenuWithAds, PauseAndResumeReachOnlySourcesOnActiveObjectsAndTheBanner) {
    ASSERT_TRUE(Ads().IsBannerReady());
    menu->PauseGame();
    EXPECT_TRUE(Ads().BannerShown());
    EXPECT_TRUE(onActive->mute);
    EXPECT_FALSE(onInactive->mute);
    EXPECT_FALSE(underInactive->mute);

    onInactive->Mute();
    underInactive->Mute();
    menu->ResumeGame();
    EXPECT_FALSE(Ads().BannerShown());
    EXPECT_FALSE(onActive->mute);
    EXPECT_TRUE(onInactive->mute) << "an inactive object's source is not unmuted";
    EXPECT_TRUE(underInactive->mute);
}

TEST(MenuExit, EndsTheMatchThroughTheDirectorOfTheStoredMode) {
    struct Case {
        const char* what;
        std::optional<int> mode;
        bool survivalDirector, defenseDirector;
        const char* written;  // the key of the director's score; none when no director ends
    };
    const Case cases[] = {
        {"Mode absent", std::nullopt, true, true, "Scores"},
        {"Mode 0", 0, true, true, "Scores"},
        {"Mode 1", 1, true, true, "ScoresD"},
        {"Mode 2", 2, true, true, "ScoresD"},
        {"Mode 1 without a Defense director", 1, true, false, nullptr},
        {"Mode 0 without a Survival director", 0, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuArena arena;
        World& world = arena.world;
        RecordStore& records = world.Get<RecordStore>();
        if (c.mode) records.SetInt(record_keys::kMode, *c.mode);
        if (c.survivalDirector) world.CreateObject("Survival")->AddComponent<LevelScript>()->playerScores = 5;
        if (c.defenseDirector) world.CreateObject("Defense")->AddComponent<LevelDefenseScript>()->playerScores = 7;
        arena.menu->PauseGame();
        arena.menu->ExitGame();
        EXPECT_FALSE(arena.Ads().BannerShown());
        EXPECT_TRUE(arena.Ads().InterstitialShowing());
        EXPECT_EQ(world.TimeScale(), 1);
        for (const char* key : {"Scores", "ScoresD"}) {
            bool expected = c.written && std::string(key) == c.written;
            EXPECT_EQ(records.HasKey(key), expected) << key;
        }
        if (c.written) {
            EXPECT_EQ(records.GetInt(c.written), std::string(c.written) == "Scores" ? 5 : 7);
        }
    }
}

}  // namespace
}  // namespace holdout::test
