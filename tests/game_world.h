#pragma once

// A world set up as the game's are: every engine system, the records in memory, the game's
// look axes declared.
#include <cstdint>

#include "game/flow/controls.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/systems/engine_systems.h"

namespace holdout::test {

struct GameWorld : World {
    explicit GameWorld(uint64_t seed = 1) : World(seed) {
        AddEngineSystems(*this);
        DeclareLookAxes(Get<Input>());
    }
};

}  // namespace holdout::test
