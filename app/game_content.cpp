#include "app/game_content.h"

#include <future>

#include "app/checks/known_names.h"
#include "app/checks/passed_checks_record.h"
#include "app/checks/scene_checks.h"
#include "game/flow/controls.h"
#include "platform/anim/animations.h"
#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/render/frame_renderer.h"
#include "platform/systems/engine_systems.h"

namespace holdout {

namespace {

// Every problem of the folder's files, as Content::Check and the clip library list them;
// checked, when given, receives what could be read of them, and clipsRead whether the clips
// and state machines were (a library with a problem holds none).
std::vector<std::string> FileProblems(const std::string& contentDir, GameContent* checked = nullptr,
                                      bool* clipsRead = nullptr) {
    std::vector<std::string> problems = Content::Check(contentDir, Types(), GameKnownNames(contentDir),
                                                       checked ? &checked->scenes : nullptr);
    auto clips = std::make_shared<ClipLibrary>();
    std::vector<std::string> clipProblems = clips->LoadDirectory(contentDir);
    problems.insert(problems.end(), clipProblems.begin(), clipProblems.end());
    if (checked) checked->clips = std::move(clips);
    if (clipsRead) *clipsRead = clipProblems.empty();
    return problems;
}

}  // namespace

std::vector<std::string> ContentProblems(const std::string& contentDir) {
    GameContent checked;
    bool clipsRead = false;
    std::vector<std::string> problems = FileProblems(contentDir, &checked, &clipsRead);
    std::vector<std::string> sceneProblems = SceneProblems(checked, contentDir, clipsRead);
    problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
    return problems;
}

std::unique_ptr<GameContent> LoadGameContent(const std::string& contentDir, std::string& error,
                                             const std::string& cacheFolder, const std::string& firstScene) {
    auto content = std::make_unique<GameContent>();
    // The clips are read meanwhile (on another thread if one is to be had): they depend on
    // nothing else.
    auto clips = std::make_shared<ClipLibrary>();
    std::future<bool> clipsRead = std::async(std::launch::async | std::launch::deferred,
                                             [&] { return clips->LoadDirectory(contentDir).empty(); });
    // A note of passed checks also says that the content loaded without a problem or a warning.
    PassedChecksRecord record;
    auto loadedBefore = [&](const std::string& version) {
        record = PassedChecksRecord::For(cacheFolder, version);
        std::string problem;
        content->checkedBefore = record.Passed(problem);
        if (!problem.empty()) content->cacheProblem = record.file + ": " + problem + ", so they run again";
        return content->checkedBefore;
    };
    content->scenes = Content::Load(contentDir, Types(), error, GameKnownNames(contentDir), {loadedBefore, firstScene});
    if (!clipsRead.get() || !content->scenes) {
        // Only a folder with problems is read twice: the second time lists all of them at once.
        error.clear();
        for (const std::string& line : FileProblems(contentDir)) error += (error.empty() ? "" : "\n") + line;
        return nullptr;
    }
    content->clips = std::move(clips);
    if (content->checkedBefore) return content;
    std::vector<std::string> sceneProblems = StartUpSceneProblems(*content, contentDir);
    if (!sceneProblems.empty()) {
        for (const std::string& line : sceneProblems) error += (error.empty() ? "" : "\n") + line;
        return nullptr;
    }
    // Content with warnings is loaded in full at every start, so that they are told each time.
    if (!content->scenes->Warnings().empty()) return content;
    if (std::string notWritten = record.NotePassed(); !notWritten.empty() && content->cacheProblem.empty()) {
        content->cacheProblem = record.file + ": cannot be written (" + notWritten + ")";
    }
    return content;
}

void AttachContent(World& world, GameContent& content) {
    for (const std::string& line : content.scenes->Warnings()) world.GetLog().Warning(line);
    world.SetSceneSource(content.scenes.get());
    world.Get<Animations>().SetLibrary(content.clips);
}

void SetUpGameWorld(World& world, GameContent& content, const std::string& recordsPath, Window* window) {
    AddEngineSystems(world, recordsPath);
    DeclareLookAxes(world.Get<Input>());
    if (window) world.Add<ParticleSystem>();  // effects are only seen, so only a window has them
    if (window) world.Add(std::make_unique<FrameRenderer>(world, *window));
    AttachContent(world, content);
}

void UseDiskCache(World& world, const GameContent& content) {
    world.Get<Navigation>().SetDiskCache({NavMeshDiskCache::DefaultFolder(), content.scenes->Version()});
    if (!content.cacheProblem.empty()) world.GetLog().Info("start-up check cache: " + content.cacheProblem);
}

std::string CacheFolder(bool noCache) { return noCache ? std::string() : NavMeshDiskCache::DefaultFolder(); }

}  // namespace holdout
