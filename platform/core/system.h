#pragma once

namespace holdout {

class World;

// An engine service owned by a World (physics, navigation, audio, input, UI, store...). The
// frame loop calls each phase on every system, in the order the systems were added.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}                 // before Start: input sampling
    virtual void PhysicsStep(float /*dt*/) {}    // after FixedUpdate: step, then trigger events
    virtual void AnimationUpdate(float /*dt*/) {}
    virtual void Render() {}                     // before the GUI pass
    virtual void EndFrame() {}                   // after destroys and scene loads
    virtual void SceneUnloaded() {}              // the old scene's objects are gone
    virtual void SceneLoaded() {}                // the new scene's objects are built and woken
};

}  // namespace holdout
