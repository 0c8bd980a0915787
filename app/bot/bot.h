#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/bot_match.h"
#include "platform/core/random.h"
#include "platform/input/driven_source.h"

namespace holdout {

class World;

// The bot (--bot): plays the game through the controls alone, as a thumb would. In an arena
// it fights (BotMatch); on a menu it waits a moment, as a reader would, then taps one of the
// buttons that lead to a match, chosen by its own random source: seeded, it plays the same
// way every time, and it draws nothing from the world's.
class Bot : public InputDriver {
public:
    Bot(const World& world, uint64_t seed);

    void Drive(Thumb& thumb) override;

private:
    void UseMenu(Thumb& thumb);

    const World& world_;
    Random random_;
    std::string scene_;                    // where the bot acted last
    std::optional<PlayerHandles> player_;  // in an arena
    std::unique_ptr<BotMatch> match_;
    double nextTap_ = 0;  // unscaled seconds
};

}  // namespace holdout
