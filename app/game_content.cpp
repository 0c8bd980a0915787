#include "app/game_content.h"

#include "app/checks/known_names.h"

#include "platform/anim/animations.h"
#include "platform/core/world.h"
#include "platform/render/frame_renderer.h"
#include "platform/systems/engine_systems.h"

namespace holdout {

std::vector<std::string> ContentProblems(const std::string& contentDir) {
    std::vector<std::string> problems = Content::Check(contentDir, Types(), GameKnownNames(contentDir));
    std::vector<std::string> clipProblems = ClipLibrary().LoadDirectory(contentDir);
    problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());
    return problems;
}

std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, std::string& error) {
    auto content = std::make_unique<GameContent>();
    content->scenes = Content::Load(contentDir, Types(), error, GameKnownNames(contentDir));
    auto clips = std::make_shared<ClipLibrary>();
    if (!content->scenes || !clips->LoadDirectory(contentDir).empty()) {
        // Only a folder with problems is read twice: the second time lists all of them at once.
        error.clear();
        for (const std::string& line : ContentProblems(contentDir)) error += (error.empty() ? "" : "\n") + line;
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

}  // namespace holdout
