#include "app/game_content.h"

#include "platform/anim/animations.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"
#include "platform/render/frame_renderer.h"
#include "platform/systems/engine_systems.h"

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

void SetUpGameWorld(World& world, GameContent& content, const std::string& recordsPath, Window* window) {
    AddEngineSystems(world, recordsPath);
    if (window) world.Add(std::make_unique<FrameRenderer>(world, *window));
    AttachContent(world, content);
}

void UseNavMeshCache(World& world, const GameContent& content) {
    world.Get<Navigation>().SetDiskCache({NavMeshDiskCache::DefaultFolder(), content.scenes->Version()});
}

}  // namespace holdout
