#pragma once

namespace holdout {

class World;

// An engine service owned by a World (physics, navigation, animation, audio, input, UI, the
// store, the renderer). Systems are added at set-up; each hook runs at the one point of
// World::Frame that names it. The phase hooks each belong to one system; the systems sharing
// the frame start or a scene event do not lean on one another there, and run in the order
// they were added.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}                   // before Start: input sampled, answers delivered
    virtual void PhysicsStep(float /*dt*/) {}      // after FixedUpdate: step, then trigger events
    virtual void AgentStep(float /*dt*/) {}        // after routines: navigation agents move
    virtual void AnimationUpdate(float /*dt*/) {}  // after the agents
    virtual void GuiPass() {}                      // after the components' OnGUI: a system's own draws
    virtual void Render() {}                       // after the GUI pass: the frame is drawn
    virtual void SceneUnloaded() {}                // the old scene's objects are gone
    virtual void SceneLoaded() {}                  // the new scene's objects are built and woken
};

}  // namespace holdout
