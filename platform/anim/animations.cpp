#include "platform/anim/animations.h"

#include <algorithm>

#include "platform/anim/animated_component.h"
#include "platform/core/world.h"

namespace holdout {

Animations::Animations(World& world) : world_(world), library_(std::make_shared<ClipLibrary>()) {}

void Animations::SetLibrary(std::shared_ptr<const ClipLibrary> library) {
    library_ = library ? std::move(library) : std::make_shared<ClipLibrary>();
}

void Animations::Add(const AnimatedComponent& component) { members_.push_back(component.Id()); }

void Animations::Remove(const AnimatedComponent& component) { std::erase(members_, component.Id()); }

void Animations::AnimationUpdate(float dt) {
    // Event receivers may enable, disable or destroy any of them: go by a snapshot and skip
    // whoever is no longer live.
    snapshot_ = members_;
    for (SlotId id : snapshot_) {
        Component* component = world_.ResolveComponent(id);
        if (component && component->IsActiveAndEnabled()) static_cast<AnimatedComponent*>(component)->Animate(dt);
    }
}

}  // namespace holdout
