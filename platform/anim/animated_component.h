#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/clip_library.h"
#include "platform/core/component.h"

namespace holdout {

// The base of the clip player and the state machine: takes part in the animation update while
// enabled and raises the events that playback passed as named messages on its own object.
class AnimatedComponent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Called by the animation service once per frame with the scaled time step.
    void Animate(float dt);

    // Among many figures, what Animate sets is seldom in the cache: the service fetches it a
    // few components ahead, in three stages some components apart, each reading only what the
    // stage before fetched: this component, the list of the parts it posed last, their poses.
    void PrefetchSelf() const;
    void PrefetchPartList() const;
    void PrefetchParts() const;

protected:
    // Moves playback on by dt and appends the names of the events passed.
    virtual void Advance(float dt, std::vector<std::string>& passedEvents) = 0;

    // The world's clip library, kept from first use for this component's lifetime.
    const ClipLibrary& Library() const;

private:
    friend class ClipPlayer;
    // The parts the last pose was set on, a clip binding's list, which lasts as long as this.
    Object* const* posedParts_ = nullptr;
    size_t posedPartCount_ = 0;
    mutable std::shared_ptr<const ClipLibrary> library_;
    std::vector<std::string> passedEvents_;
};

// "Animation on 'Gun': ", to start a warning about component.
std::string WarningPrefix(const Component& component);

}  // namespace holdout
