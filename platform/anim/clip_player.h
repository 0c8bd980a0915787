#pragma once

#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/handle.h"

namespace holdout {

class AnimatedComponent;

// Plays clips on the parts of one object: the current clip and, during a cross-fade, the clips
// fading out under it. Weights of the playing clips add up to 1 once any fade that began with
// a clip at full weight is under way; a fade that began from nothing (or a partial blend)
// fills the rest of the weight with the pose the parts had when it began.
class ClipPlayer {
public:
    explicit ClipPlayer(AnimatedComponent& owner) : owner_(owner) {}

    // Resolves the clip's part paths now; a missing part is a warning, once per clip.
    void Bind(const Clip& clip);

    // From the clip's start at full weight; every other clip stops.
    void Play(const Clip& clip);
    // The clip's weight rises to 1 and every other clip's falls to 0 over seconds (0: at once).
    // A clip already playing goes on from where it is.
    void CrossFade(const Clip& clip, float seconds);
    // As CrossFade, but the clip always starts from its beginning.
    void FadeIn(const Clip& clip, float seconds);
    void Stop(const Clip& clip);
    void Stop();

    bool IsPlaying(const Clip& clip) const;
    bool IsPlaying() const { return !layers_.empty(); }
    float Weight(const Clip& clip) const;  // 0 to 1; 0 when not playing

    // Moves playback on by dt seconds, applies the blended pose to the parts' local
    // transforms, and appends to passedEvents the events of the current clip whose time was
    // passed (each at most once per call; a looping clip's once per loop). A clip that does
    // not loop holds its last pose at its end and then stops.
    void Advance(float dt, std::vector<std::string>& passedEvents);

private:
    // Fades started faster than they end pile up; past this many the oldest goes.
    static constexpr size_t kMaxLayers = 8;

    struct Layer {
        const Clip* clip = nullptr;
        float time = 0;      // seconds from the clip's start
        float weight = 0;    // 0 to 1
        float fadeRate = 0;  // weight per second
        bool ended = false;  // reached the end of a clip that does not loop
        size_t binding = 0;  // the clip's, in bindings_
    };
    struct Binding {
        const Clip* clip = nullptr;
        std::vector<ObjectRef> parts;  // one per track; empty where the part is missing
        // The parts looked up, valid while the owner's subtree version stays `version`.
        std::vector<Object*> lookedUp;
        uint32_t version = 0;
        bool current = false;
    };
    struct PartPose {
        ObjectRef part;
        Vec3 position, scale;
        Quat rotation;
    };
    struct Blend {
        Object* part = nullptr;
        PoseChannel channel = PoseChannel::Position;
        Vec3 vector;
        Quat rotation;
        float weight = 0;
    };

    size_t BindingOf(const Clip& clip);
    const std::vector<Object*>& PartsOf(Binding& binding);
    void StartFade(float seconds);
    void CaptureFadeBase();
    void MoveTime(Layer& layer, float dt, std::vector<std::string>* passedEvents) const;
    void ApplyPose();
    const PartPose* FadeBaseOf(const Object& part) const;

    AnimatedComponent& owner_;
    std::vector<Layer> layers_;  // the current clip last
    std::vector<Binding> bindings_;
    std::vector<PartPose> fadeBase_;
    std::vector<Blend> blends_;  // scratch, kept to spare allocations
};

}  // namespace holdout
