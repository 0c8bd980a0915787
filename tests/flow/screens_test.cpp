/*
 * Runs the title, mode-select and results screens in worlds built by code and checks what outlives
 * or precedes them: the title's sound object carried between scenes, the stored volume, and the
 * interstitial advert. Screens are added dormant, so records, adverts and scene objects are in
 * place before a scene load or an explicit Wake starts them.
 */
#include <gtest/gtest.h>

#include <string>

#include "code_scenes.h"
#include "game/flow/mode_scene_script.h"
#include "game/flow/my_admob_script.h"
#include "game/flow/record_keys.h"
#include "game/flow/results_scene_script.h"
#include "game/flow/start_scene_script.h"
#include "game_world.h"
#include "platform/audio/audio.h"
#include "platform/services/ad_service.h"
#include "platform/store/record_store.h"

namespace holdout::test {
namespace {

constexpr float kFrame = 1.0f / 60;

template <class Screen>
void AddScreen(World& world) {
    AddDormantComponent<Screen>(*world.CreateDormantObject("Menu"));
}

struct TitleSound : ::testing::Test {
    CodeScenes scenes;
    GameWorld world;

    TitleSound() {
        world.GetLog().SetEcho(false);
        // The title with a "sound" object to adopt; SilentTitle below runs the same script without
        // one.
        scenes.Add("StartScene", [](World& w) {
            AddScreen<StartSceneScript>(w);
            w.CreateDormantObject("sound");
        });
        scenes.Add("ModeScene", AddScreen<ModeSceneScript>);
        scenes.Add("SilentTitle", AddScreen<StartSceneScript>);
        world.SetSceneSource(&scenes);
    }
    // LoadScene only asks for the scene, so a check made before these two frames would still see
    // the old one.
    void Visit(const std::string& scene) {
        world.LoadScene(scene);
        world.Frame(kFrame);  // the load
        world.Frame(kFrame);  // the new screen's first frame
    }
    // Counts by name over the whole world, because Find returns a single object and would hide a
    // duplicate.
    int Named(const std::string& name) const {
        int count = 0;
        for (const Object* o : world.AllObjects()) count += o->name == name;
        return count;
    }
};

TEST_F(TitleSound, FirstVisitKeepsItsSoundAndLaterVisitsDropTheirOwn) {
    Visit("StartScene");
    ObjectRef carried = world.Find("s1");
    ASSERT_TRUE(carried);
    EXPECT_EQ(Named("sound"), 0);

    Visit("ModeScene");
    EXPECT_EQ(world.Find("s1"), carried.Get());

    // The scene builds a fresh "sound" on this visit. With "s1" already carried, the new one must
    // go, or another would pile up at each return to the title.
    Visit("StartScene");
    EXPECT_EQ(world.Find("s1"), carried.Get());
    EXPECT_EQ(Named("s1"), 1);
    EXPECT_EQ(Named("sound"), 0);
}

TEST_F(TitleSound, AfterAnArenaDestroyedItTheTitleAdoptsItsOwnAgain) {
    Visit("StartScene");
    ObjectRef first = world.Find("s1");
    // Takes the place of an arena that destroys the carried object, so the next title finds no
    // "s1" and must adopt its own.
    world.Destroy(first.Get());
    Visit("ModeScene");
    Visit("StartScene");
    Object* second = world.Find("s1");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);
    Visit("ModeScene");
    EXPECT_EQ(world.Find("s1"), second);
}

TEST_F(TitleSound, TitleWithoutASoundObjectCarriesNothing) {
    Visit("SilentTitle");
    EXPECT_EQ(Named("s1"), 0);
    Visit("ModeScene");
    EXPECT_EQ(world.AllObjects().size(), 1u);  // the mode-select screen's own object
}

TEST(ScreenVolume, EveryScreenAppliesTheStoredVolumeBeforeItsFirstFrame) {
    using Add = void (*)(World&);
    const Add screens[] = {AddScreen<StartSceneScript>, AddScreen<ModeSceneScript>, AddScreen<ResultsSceneScript>};
    for (Add addScreen : screens) {
        for (bool stored : {false, true}) {
            GameWorld world;
            world.GetLog().SetEcho(false);
            // 0.5 is neither expected result, so a screen that leaves the volume alone fails: a
            // stored 0.25 must give 0.25, and an empty store full volume.
            world.Get<Audio>().SetListenerVolume(0.5f);
            if (stored) world.Get<RecordStore>().SetFloat(record_keys::kAudioVolume, 0.25f);
            addScreen(world);
            world.Wake(*world.RootObjects().front());
            world.Frame(kFrame);
            EXPECT_FLOAT_EQ(world.Get<Audio>().ListenerVolume(), stored ? 0.25f : 1.0f)
                << world.AllObjects().front()->Components().front()->Type().name;
        }
    }
}

TEST(ResultsAd, TheResultsScreenShowsALoadedInterstitialBeforeItsFirstFrame) {
    GameWorld world;
    world.GetLog().SetEcho(false);
    MyAdmobScript::InitAds(world);
    MyAdmobScript::LoadAd();
    // The advert is answered only after a delay, so a second of frames passes before the screen
    // wakes; the assertion below separates a failed load from a screen that did not show it.
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
    ASSERT_TRUE(MyAdmobScript::client->IsInterstitialReady());
    AddScreen<ResultsSceneScript>(world);
    world.Wake(*world.RootObjects().front());
    world.Frame(kFrame);
    EXPECT_TRUE(MyAdmobScript::client->InterstitialShowing());
}

}  // namespace
}  // namespace holdout::test
