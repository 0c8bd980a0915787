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

protected:
    // Moves playback on by dt and appends the names of the events passed.
    virtual void Advance(float dt, std::vector<std::string>& passedEvents) = 0;

    // The world's clip library, kept from first use for this component's lifetime.
    const ClipLibrary& Library() const;

private:
    mutable std::shared_ptr<const ClipLibrary> library_;
    std::vector<std::string> passedEvents_;
};

// "Animation on 'Gun': ", to start a warning about component.
std::string WarningPrefix(const Component& component);

}  // namespace holdout
