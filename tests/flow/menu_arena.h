#pragma once

#include "game/flow/game_menu.h"
#include "game/flow/my_admob_script.h"
#include "game_world.h"
#include "platform/audio/audio_source.h"
#include "platform/services/ad_client.h"

namespace holdout::test {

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

}  // namespace holdout::test
