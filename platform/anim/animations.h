#pragma once

#include <memory>
#include <vector>

#include "platform/anim/clip_library.h"
#include "platform/core/handle.h"
#include "platform/core/system.h"

namespace holdout {

class AnimatedComponent;

// The animation service of a world: holds the clip library and moves every enabled clip
// player and state machine on in the frame's animation update, by the scaled time step (so
// animation stands still at time scale 0).
class Animations : public System {
public:
    explicit Animations(World& world);

    // The clips and state machines that components name. Components read it when they wake,
    // so set it before building scenes; until then (or when given none) the library is empty.
    void SetLibrary(std::shared_ptr<const ClipLibrary> library);
    const std::shared_ptr<const ClipLibrary>& Library() const { return library_; }

    void AnimationUpdate(float dt) override;

    // By the components themselves, when enabled and disabled.
    void Add(const AnimatedComponent& component);
    void Remove(const AnimatedComponent& component);

private:
    // The i-th of the snapshot if it is still there, to fetch ahead for.
    const AnimatedComponent* Ahead(size_t i) const;

    World& world_;
    std::shared_ptr<const ClipLibrary> library_;
    std::vector<SlotId> members_;   // in the order they were enabled
    std::vector<SlotId> snapshot_;  // members_ as the update began, kept to spare allocations
    // Beside each member and its place in the snapshot: the component, only to fetch its memory
    // ahead (a hint, harmless for one that has gone).
    std::vector<const AnimatedComponent*> memberComponents_;
    std::vector<const AnimatedComponent*> snapshotComponents_;
};

}  // namespace holdout
