#include "app/game_content.h"

#include "platform/anim/animations.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"

namespace holdout {

std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, std::string& error) {
    auto content = std::make_unique<GameContent>();
    content->scenes = Content::Load(contentDir, Types(), error);
    if (!content->scenes) return nullptr;
    auto clips = std::make_shared<ClipLibrary>();
    std::vector<std::string> problems = clips->LoadDirectory(contentDir);
    if (!problems.empty()) {
        error.clear();
        for (const std::string& line : problems) error += (error.empty() ? "" : "\n") + line;
        return nullptr;
    }
    content->clips = std::move(clips);
    return content;
}

void AttachContent(World& world, GameContent& content) {
    world.SetSceneSource(content.scenes.get());
    world.Get<Animations>().SetLibrary(content.clips);
}

void SetUpGameWorld(World& world, GameContent& content, const std::string& recordsPath) {
    if (recordsPath.empty()) {
        world.Add(std::make_unique<RecordStore>(world));
    } else {
        world.Add(std::make_unique<RecordStore>(world.GetLog(), recordsPath));
    }
    world.Get<Input>();
    world.Get<Audio>();
    world.Get<Navigation>();
    world.Get<AdService>();
    world.Get<GameServiceClient>();
    AttachContent(world, content);
}

}  // namespace holdout
