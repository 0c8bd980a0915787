// The World's frame: its phases in order, and the component hooks each runs.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/prefetch.h"
#include "platform/core/world_records.h"

namespace holdout {
namespace {

// Components asked for ahead of their hook: most hooks return at once, so the next few are
// on their way while one runs.
constexpr size_t kUpdatersAhead = 8;

}  // namespace

void World::RunStarts() {
    // Nothing joined and nothing waiting became live since the last look: nothing to start.
    if (!startsPending_) return;
    startsPending_ = false;
    // The ones that wait keep their order, in place; those made during these Starts follow
    // them and start next frame.
    size_t count = pendingStart_.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) {
            pendingStart_[kept++] = c;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(kept),
                        pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

void World::RunPhysics() {
    physicsAccumulator_ += std::min(deltaTime_, kMaxDeltaTime);  // the stall rule
    while (physicsAccumulator_ >= kFixedDeltaTime - 1e-7) {
        physicsAccumulator_ -= kFixedDeltaTime;
        float frameDelta = deltaTime_;
        deltaTime_ = kFixedDeltaTime;
        size_t count = fixedUpdaters_.size();
        for (size_t i = 0; i < count; ++i) {
            PrefetchAhead(fixedUpdaters_, i, kUpdatersAhead);
            Component* c = fixedUpdaters_[i];
            if (c->live_ && c->started_) c->FixedUpdate();
        }
        RunSystems(&System::PhysicsStep, kFixedDeltaTime);
        deltaTime_ = frameDelta;
    }
}

void World::RunUpdates() {
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchAhead(updaters_, i, kUpdatersAhead);
        Component* c = updaters_[i];
        if (c->live_ && c->started_ && !c->skipsUpdates_) c->Update();
    }
}

void World::RunGui() {
    size_t count = guiDrawers_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = guiDrawers_[i];
        if (c->live_ && c->started_) c->OnGUI();
    }
    RunSystems(&System::GuiPass);
}

void World::Frame(float realDeltaSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::clamp(realDeltaSeconds, 0.0f, kMaxDeltaTime);  // the stall rule
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;

    RunSystems(&System::BeginFrame);                   // input sampled, answers delivered
    RunStarts();                                       // 1. Start of what has not started
    RunPhysics();                                      // 2. FixedUpdate, physics step, triggers
    RunUpdates();                                      // 3. Update
    RunRoutines();                                     // 4. routines due,
    RunDelayedCalls();                                 //    delayed calls due,
    RunDelayedDestroys();                              //    delayed destroys due
    RunSystems(&System::AgentStep, deltaTime_);        // 5. navigation agents move,
    RunSystems(&System::AnimationUpdate, deltaTime_);  //    then animation
    RunGui();                                          // 6. the GUI pass,
    RunSystems(&System::Render);                       //    then the frame is drawn
    ReleaseDestroyed();                                // 7. pending destroys,
    RunSceneLoad();                                    //    then a requested scene load
}

}  // namespace holdout
