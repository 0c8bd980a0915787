/*
 * Holds callbacks until their time on the world's unscaled clock has come and a later frame has
 * begun. Schedule stamps each with its due time, frame and sequence number; Deliver takes out the
 * due ones and runs them.
 */
#include "platform/services/deferred_calls.h"

#include <algorithm>

#include "platform/core/world.h"

namespace holdout {

bool DeferredCalls::Schedule(double delaySeconds, std::function<void(World&)> call) {
    if (!world_ || calls_.size() >= kCapacity) return false;
    calls_.push_back(
        {world_->UnscaledTime() + std::max(delaySeconds, 0.0), world_->FrameCount(), nextSequence_++, std::move(call)});
    return true;
}

void DeferredCalls::Deliver() {
    if (!world_) return;
    World& world = *world_;
    // The frame test holds back even a zero delay; a 0.5 second wait scheduled at 2.0 is due from
    // 2.5.
    auto isDue = [&](const Call& c) { return c.frame < world.FrameCount() && c.due <= world.UnscaledTime(); };
    // Due calls gather at the tail, so one erase removes them.
    auto firstDue = std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) { return !isDue(c); });
    std::vector<Call> due(std::make_move_iterator(firstDue), std::make_move_iterator(calls_.end()));
    calls_.erase(firstDue, calls_.end());
    std::sort(due.begin(), due.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    // Taken out of the queue first: an answer may schedule the next request.
    for (Call& c : due) c.run(world);
}

void DeferredCalls::Detach() {
    world_ = nullptr;
    calls_.clear();
}

}  // namespace holdout
