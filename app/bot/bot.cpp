#include "app/bot/bot.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace holdout {

namespace {

// Every button that leads on toward a match: the title's, the mode screen's, the results
// screen's.
constexpr std::array<std::string_view, 7> kOnwardButtons{"ModeSelectButton", "StartButton",  "SurvivalButton",
                                                         "DefenseButton",    "LevelsButton", "ButtonRestart",
                                                         "ButtonExit"};
constexpr float kReadMin = 1;  // unscaled seconds a screen is looked at before a tap
constexpr float kReadMax = 2.5f;
constexpr uint64_t kSeedMix = 0x9E3779B97F4A7C15ull;  // keeps its draws apart from the world's

}  // namespace

Bot::Bot(const World& world, uint64_t seed) : world_(world), random_(seed ^ kSeedMix) {}

void Bot::UseMenu(Thumb& thumb) {
    const double now = world_.UnscaledTime();
    if (now < nextTap_) return;
    std::vector<Button*> onward;
    for (std::string_view name : kOnwardButtons) {
        if (Button* button = FindButton(world_, name)) onward.push_back(button);
    }
    if (onward.empty()) return;
    thumb.Tap(*onward[static_cast<size_t>(random_.Range(0, static_cast<int>(onward.size())))]);
    nextTap_ = now + random_.Range(kReadMin, kReadMax);
}

void Bot::Drive(Thumb& thumb) {
    if (world_.SceneName() != scene_) {
        scene_ = world_.SceneName();
        player_.reset();
        nextTap_ = world_.UnscaledTime() + random_.Range(kReadMin, kReadMax);
    }
    // Menus have no player; an arena that was loaded again has a new one.
    if (!player_ || !player_->controller) {
        player_ = FindPlayer(world_);
        match_.reset();
    }
    if (player_) {
        if (!match_) match_ = std::make_unique<BotMatch>();
        match_->Drive(world_, *player_, thumb, random_);
        return;
    }
    UseMenu(thumb);
}

}  // namespace holdout
