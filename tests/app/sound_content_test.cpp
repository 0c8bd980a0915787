// The sounds as content sets them in the mix: every source names a category the mix knows,
// and the player's footsteps reach the output below every weapon's shot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/player/fps_controller1.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "game_content_once.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_category.h"

namespace holdout::test {
namespace {

// Every AudioSource under node, with where it was found.
using Found = std::vector<std::pair<std::string, nlohmann::json>>;

// Walks the JSON depth first and builds the path as it goes, a key adding ".key" and an array
// element "[i]". A node that is itself a source is still searched, so sources nested inside it are
// found too.
void FindSources(const nlohmann::json& node, const std::string& where, Found& found) {
    if (node.is_object()) {
        // The default covers objects without a "type"; a "type" that is present but not a string
        // makes value() throw.
        if (node.value("type", "") == "AudioSource") found.emplace_back(where, node);
        for (const auto& [key, value] : node.items()) FindSources(value, where + "." + key, found);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) FindSources(node[i], where + "[" + std::to_string(i) + "]", found);
    }
}

TEST(SoundContent, EverySourceNamesACategoryTheMixKnows) {
    Found sources;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(HOLDOUT_CONTENT_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream file(entry.path());
            FindSources(nlohmann::json::parse(file), entry.path().filename().string(), sources);
        }
    }
    // With few or no sources found, the checks below would pass without having looked at much.
    ASSERT_GT(sources.size(), 20u);
    for (const auto& [where, source] : sources) {
        SCOPED_TRACE(where);
        // It has to be an ASSERT: reading a missing key from a const JSON object, as the next
        // check would, is undefined.
        ASSERT_TRUE(source.contains("category")) << "each source says what it is";
        EXPECT_TRUE(ParseSoundCategory(source["category"].get<std::string>()).has_value()) << source["category"];
    }
}

float ClipPeak(const AudioClip& clip) {
    // Samples are widened to int before abs, since 32768 does not fit in an int16_t. Dividing by
    // 32768 puts the peak in 0 to 1: a sample of -16384 gives 0.5, and a clip without samples
    // gives 0.
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768;
}

// The loudest the voice's clip reaches the output.
float LoudestOut(const AudioSource& source) {
    // Takes the last voice in the source's list, so the sound to be measured must have been
    // started just before; a source with no voice must not be passed in.
    const AudioVoice& voice = source.Voices().back();
    return voice.level * ClipPeak(*voice.clip);
}

TEST(SoundContent, FootstepsSoundBelowEveryShot) {
    World world(3);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, Game(), "");
    Object* player = world.Instantiate(Game().scenes->FindTemplate("FPSPlayer"), {}, Quat::Identity());
    world.Frame(0.02f);
    auto* steps = player->GetComponent<AudioSource>();
    steps->clip = player->GetComponent<FPSController1>()->footstepSound;
    steps->Play();
    const float footstep = LoudestOut(*steps);
    // A silent footstep would let any audible shot pass the comparison below.
    ASSERT_GT(footstep, 0.0f);

    Object* weapons = player->FindChild("MainCamera")->FindChild("PlayerWeapons");
    int shots = 0;
    for (Object* weapon : weapons->Children()) {
        std::string clip;
        // A weapon with neither controller leaves the clip empty and is skipped.
        if (const auto* gun = weapon->GetComponent<WeaponController>()) clip = gun->soundFire;
        if (const auto* gun = weapon->GetComponent<ShotgunController>()) clip = gun->soundFire;
        if (clip.empty()) continue;
        SCOPED_TRACE(weapon->name);
        weapon->SetActive(true);
        auto* source = weapon->GetComponent<AudioSource>();
        source->PlayOneShot(clip);
        // Louder is not enough, the shot needs half as much again: a footstep at 0.2 asks for more
        // than 0.3.
        EXPECT_GT(LoudestOut(*source), 1.5f * footstep);
        ++shots;
    }
    // Catches a weapon that lost its fire sound, which the loop would otherwise skip in silence.
    EXPECT_EQ(shots, 4);
}

}  // namespace
}  // namespace holdout::test
