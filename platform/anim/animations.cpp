#include "platform/anim/animations.h"

#include <algorithm>

#include "platform/anim/animated_component.h"
#include "platform/core/world.h"

namespace holdout {
namespace {

// How many components ahead each stage of the fetching ahead runs.
constexpr size_t kSelvesAhead = 6;
constexpr size_t kPartListsAhead = 4;
constexpr size_t kPartsAhead = 2;

}  // namespace

Animations::Animations(World& world) : world_(world), library_(std::make_shared<ClipLibrary>()) {}

void Animations::SetLibrary(std::shared_ptr<const ClipLibrary> library) {
    library_ = library ? std::move(library) : std::make_shared<ClipLibrary>();
}

void Animations::Add(const AnimatedComponent& component) {
    members_.push_back(component.Id());
    memberComponents_.push_back(&component);
}

void Animations::Remove(const AnimatedComponent& component) {
    std::erase(members_, component.Id());
    std::erase(memberComponents_, &component);
}

void Animations::AnimationUpdate(float dt) {
    // Event receivers may enable, disable or destroy any of them: go by a snapshot and skip
    // whoever is no longer live.
    snapshot_ = members_;
    snapshotComponents_ = memberComponents_;
    const size_t count = snapshot_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kSelvesAhead < count) snapshotComponents_[i + kSelvesAhead]->PrefetchSelf();
        if (const AnimatedComponent* ahead = Ahead(i + kPartListsAhead)) ahead->PrefetchPartList();
        if (const AnimatedComponent* ahead = Ahead(i + kPartsAhead)) ahead->PrefetchParts();
        Component* component = world_.ResolveComponent(snapshot_[i]);
        if (component && component->IsActiveAndEnabled()) static_cast<AnimatedComponent*>(component)->Animate(dt);
    }
}

// Only a component still there is read: a receiver may have destroyed it meanwhile.
const AnimatedComponent* Animations::Ahead(size_t i) const {
    if (i >= snapshot_.size()) return nullptr;
    return static_cast<const AnimatedComponent*>(world_.ResolveComponent(snapshot_[i]));
}

}  // namespace holdout
