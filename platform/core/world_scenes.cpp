// The World's scenes: load requests, and the swap of one scene's objects for the next's.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/world_records.h"

namespace holdout {

void World::LoadScene(std::string_view name) {
    const auto* names = sceneSource_ ? &sceneSource_->SceneNames() : nullptr;
    if (!names || std::find(names->begin(), names->end(), name) == names->end()) {
        log_.Error("cannot load scene '" + std::string(name) + "': it is not in the build's scene list");
        return;
    }
    pendingScene_ = std::string(name);
    sceneLoadPending_ = true;
}

void World::LoadScene(int buildIndex) {
    const auto* names = sceneSource_ ? &sceneSource_->SceneNames() : nullptr;
    if (!names || buildIndex < 0 || buildIndex >= static_cast<int>(names->size())) {
        log_.Error("cannot load scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene((*names)[buildIndex]);
}

void World::ClearScene() {
    // Objects made by OnDisable or OnDestroy while the scene goes belong to it too; a few passes
    // take them, and a scene that keeps spawning on destroy cannot hold the load up for ever.
    constexpr int kMaxPasses = 8;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool destroyedAny = false;
        for (Object* root : RootObjects()) {
            if (root->keepAcrossLoads_) continue;
            DestroyTree(*root);
            destroyedAny = true;
        }
        if (!destroyedAny) break;
    }
    ReleaseDestroyed();
    RunSystems(&System::SceneUnloaded);
}

bool World::LoadSceneNow(const std::string& name) {
    if (!sceneSource_) {
        log_.Error("cannot load scene '" + name + "': no scene source");
        return false;
    }
    ClearScene();
    size_t firstNew = objects_.size();
    if (!sceneSource_->BuildScene(*this, name)) {
        log_.Error("cannot load scene '" + name + "'");
        return false;
    }
    sceneName_ = name;
    std::vector<Object*> roots;
    for (size_t i = firstNew; i < objects_.size(); ++i) {
        if (!objects_[i]->parent_ && !objects_[i]->attached_) roots.push_back(objects_[i]);
    }
    WakeRoots(roots);
    RunSystems(&System::SceneLoaded);
    return true;
}

void World::RunSceneLoad() {
    if (!sceneLoadPending_) return;
    sceneLoadPending_ = false;
    LoadSceneNow(pendingScene_);
}

}  // namespace holdout
