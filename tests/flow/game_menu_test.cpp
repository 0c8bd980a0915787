#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/game_menu.h"
#include "platform/ui/text.h"

namespace holdout::test {
namespace {

// A HUD whose references all point at objects of their own, the labels carrying a Text.
struct Hud : ::testing::Test {
    World world;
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
    World world;
    GameMenu* menu = world.CreateObject("HUD")->AddComponent<GameMenu>();
    for (const auto& [name, operation] : menu->Type().operations) operation(*menu);
    menu->ShowScores(3);
    menu->ShowBestScores(4);
    Object* unlabelled = world.CreateObject("AmmoText");
    menu->ammoText = unlabelled;
    menu->SetAmmo(1, 2);
    EXPECT_EQ(unlabelled->GetComponent<Text>(), nullptr);
}

}  // namespace
}  // namespace holdout::test
