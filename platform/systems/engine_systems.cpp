#include "platform/systems/engine_systems.h"

#include "platform/anim/animations.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"
#include "platform/ui/gui.h"
#include "platform/view/graphics.h"

namespace holdout {

void AddEngineSystems(World& world, const std::string& recordsPath, bool withNavigation) {
    // The store comes first: the game-service client opens the store's file, and systems
    // go in the reverse order, so the store outlives every user.
    if (recordsPath.empty()) {
        world.Add<RecordStore>();
    } else {
        world.Add(std::make_unique<RecordStore>(world.GetLog(), recordsPath));
    }
    world.Add<Input>();
    world.Add<Gui>();
    world.Add<Physics>();
    if (withNavigation) world.Add<Navigation>();
    world.Add<Animations>();
    world.Add<Audio>();
    world.Add<AdService>();
    world.Add<GameServiceClient>();
    world.Add(std::make_unique<Graphics>());
}

}  // namespace holdout
