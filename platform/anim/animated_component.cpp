/*
 * Ties membership in the Animations service to being enabled, and splits each update in two: the
 * subclass's Advance finishes first, then the collected events go out. Receivers therefore see
 * playback already moved on.
 */
#include "platform/anim/animated_component.h"

#include "platform/anim/animations.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace holdout {

void AnimatedComponent::OnEnable() { GetWorld().Get<Animations>().Add(*this); }

void AnimatedComponent::OnDisable() { GetWorld().Get<Animations>().Remove(*this); }

void AnimatedComponent::Animate(float dt) {
    passedEvents_.clear();
    Advance(dt, passedEvents_);
    for (const std::string& name : passedEvents_) {
        if (!IsActiveAndEnabled()) break;  // a receiver switched this one off
        GetWorld().SendMessage(GetObject(), name);
    }
}

void AnimatedComponent::PrefetchSelf() const {
    Prefetch(this);
    // The list's fields may lie on another cache line than the start of the object, so they are
    // fetched separately.
    Prefetch(&posedParts_);
}

void AnimatedComponent::PrefetchPartList() const { Prefetch(posedParts_); }

void AnimatedComponent::PrefetchParts() const {
    for (size_t i = 0; i < posedPartCount_; ++i) {
        if (const Object* part = posedParts_[i]) part->PrefetchLocalPose();
    }
}

const ClipLibrary& AnimatedComponent::Library() const {
    // Holding a share keeps clips found here alive even if the service is given another library
    // later.
    if (!library_) library_ = GetWorld().Get<Animations>().Library();
    return *library_;
}

std::string WarningPrefix(const Component& component) {
    return component.Type().name + " on '" + Printable(component.GetObject().name) + "': ";
}

}  // namespace holdout
