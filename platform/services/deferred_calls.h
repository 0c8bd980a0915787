#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace holdout {

class World;

// Answers that a local service client owes: each runs on the main thread in a later frame
// than the one that scheduled it, once its wait in unscaled seconds is over. The queue is
// bounded, so a caller that floods it loses requests instead of memory.
class DeferredCalls {
public:
    static constexpr size_t kCapacity = 64;

    explicit DeferredCalls(World& world) : world_(&world) {}

    // False, and call dropped, when detached or full.
    bool Schedule(double delaySeconds, std::function<void(World&)> call);
    // Runs the calls that are due, in the order they fell due. Calls scheduled meanwhile wait
    // for a later frame.
    void Deliver();
    // The world is going: drops every call and accepts no more.
    void Detach();

    bool Attached() const { return world_ != nullptr; }
    World* GetWorld() const { return world_; }

private:
    struct Call {
        double due = 0;      // unscaled seconds of the world's clock
        uint64_t frame = 0;  // the frame that scheduled it
        uint64_t sequence = 0;
        std::function<void(World&)> run;
    };

    World* world_;
    std::vector<Call> calls_;
    uint64_t nextSequence_ = 0;
};

}  // namespace holdout
