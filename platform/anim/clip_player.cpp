/*
 * Poses an object's parts from a stack of clip layers, the current clip last and those fading out
 * before it. Starting a clip resolves its track paths to parts once, in a binding that layers
 * refer to by index; fades also record the parts' present pose as a base. Each Advance moves times
 * and weights, writes the blended pose, and then drops finished layers. Clips are known by
 * address, so they must stay put and unchanged while a player uses them.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animated_component.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace holdout {
namespace {

// Walks one child per segment and gives null as soon as a link is missing.
Object* FindPart(Object& root, const std::string& path) {
    if (path == ".") return &root;
    Object* at = &root;
    size_t start = 0;
    while (at) {
        size_t end = path.find('/', start);
        at = at->FindChild(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

void SetPose(Object& part, PoseChannel channel, Vec3 vector, Quat rotation) {
    switch (channel) {
        case PoseChannel::Position: part.SetLocalPosition(vector); break;
        case PoseChannel::Rotation: part.SetLocalRotation(rotation); break;
        case PoseChannel::Scale: part.SetLocalScale(vector); break;
    }
}

}  // namespace

void ClipPlayer::Bind(const Clip& clip) { BindingOf(clip); }

// Returns an index, not a pointer, because bindings_ may reallocate as it grows. Bindings are not
// removed here, so an index held by a layer stays good.
size_t ClipPlayer::BindingOf(const Clip& clip) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].clip == &clip) return i;
    }
    Binding binding{&clip, {}, {}, 0, false};
    Object& root = owner_.GetObject();
    for (const ClipTrack& track : clip.tracks) {
        Object* part = FindPart(root, track.path);
        // Warns only at the first track with this path: if a missing "Arm" has position and
        // rotation tracks, the second finds the first among the tracks before it and stays quiet.
        if (!part &&
            std::none_of(clip.tracks.data(), &track, [&](const ClipTrack& t) { return t.path == track.path; })) {
            root.GetWorld().GetLog().Warning(WarningPrefix(owner_) + "clip '" + Printable(clip.name) + "' animates '" +
                                             Printable(track.path) + "', which is not among its children");
        }
        // Added even when null, so that parts[i] belongs to tracks[i] throughout.
        binding.parts.emplace_back(part);
    }
    binding.lookedUp.resize(binding.parts.size());
    bindings_.push_back(std::move(binding));
    return bindings_.size() - 1;
}

// Looked up again only once something has left the owner's subtree: until then every part
// found in it is still there. A part moved out of it is looked up every time, since its end
// would not be seen.
const std::vector<Object*>& ClipPlayer::PartsOf(Binding& binding) {
    const Object& root = owner_.GetObject();
    if (binding.current && binding.version == root.SubtreeVersion()) return binding.lookedUp;
    binding.version = root.SubtreeVersion();
    binding.current = true;
    for (size_t i = 0; i < binding.parts.size(); ++i) {
        Object* part = binding.parts[i].Get();
        binding.lookedUp[i] = part;
        // One part outside the subtree leaves the whole binding not current, so the next call
        // looks up all its parts again.
        if (part && !part->IsWithin(root)) binding.current = false;
    }
    return binding.lookedUp;
}

// Restarts the clip if it was already playing. No fade base is needed, since a single layer at
// full weight covers its parts completely.
void ClipPlayer::Play(const Clip& clip) {
    const size_t binding = BindingOf(clip);
    layers_.clear();
    layers_.push_back({&clip, 0, 1, 0, false, binding});
}

void ClipPlayer::CrossFade(const Clip& clip, float seconds) {
    auto playing = std::find_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.clip == &clip; });
    if (playing == layers_.end()) {
        FadeIn(clip, seconds);
        return;
    }
    CaptureFadeBase();
    // Makes the clip current and keeps the others in order: with A chosen, A, B, C become B, C, A.
    // Its time and weight go with it, so it continues without a jump.
    std::rotate(playing, playing + 1, layers_.end());
    StartFade(seconds);
}

void ClipPlayer::FadeIn(const Clip& clip, float seconds) {
    // Bound before the base is captured, so that the parts of the new clip are recorded too.
    // Otherwise a part only this clip moves would have no pose to fade from.
    const size_t binding = BindingOf(clip);
    CaptureFadeBase();
    if (layers_.size() == kMaxLayers) layers_.erase(layers_.begin());  // the one longest fading out
    layers_.push_back({&clip, 0, 0, 0, false, binding});
    StartFade(seconds);
}

// Expects the current clip to be last already. From A at 1 and B at 0 over 0.5 s, the rates are -2
// and +2, so after 0.25 s both stand at 0.5 and the sum stays 1.
void ClipPlayer::StartFade(float seconds) {
    Layer& current = layers_.back();
    if (seconds <= 0) {
        // Set before the erase, which shifts the layers and leaves the reference useless.
        // Returning here also avoids dividing by zero below.
        current.weight = 1;
        current.fadeRate = 0;
        layers_.erase(layers_.begin(), layers_.end() - 1);
        return;
    }
    for (Layer& layer : layers_) layer.fadeRate = -layer.weight / seconds;
    current.fadeRate = (1 - current.weight) / seconds;
}

// Records each living part of every bound clip once, playing or not, even if several tracks share
// it. It must run before the new fade changes any pose.
void ClipPlayer::CaptureFadeBase() {
    fadeBase_.clear();
    for (const Binding& binding : bindings_) {
        for (const ObjectRef& ref : binding.parts) {
            Object* part = ref.Get();
            if (!part || FadeBaseOf(*part)) continue;
            fadeBase_.push_back({ref, part->localPosition, part->localScale, part->localRotation});
        }
    }
}

const ClipPlayer::PartPose* ClipPlayer::FadeBaseOf(const Object& part) const {
    for (const PartPose& pose : fadeBase_) {
        if (pose.part.Get() == &part) return &pose;
    }
    return nullptr;
}

void ClipPlayer::Stop(const Clip& clip) {
    std::erase_if(layers_, [&](const Layer& l) { return l.clip == &clip; });
}

// Leaves the parts in their last pose and keeps the bindings, so playing a clip again needs no new
// path lookup.
void ClipPlayer::Stop() { layers_.clear(); }

bool ClipPlayer::IsPlaying(const Clip& clip) const {
    return std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.clip == &clip; });
}

float ClipPlayer::Weight(const Clip& clip) const {
    float weight = 0;
    for (const Layer& l : layers_) {
        // Summed, since FadeIn can leave the same clip in two layers, one fading out and one
        // fading in.
        if (l.clip == &clip) weight += l.weight;
    }
    return weight;
}

void ClipPlayer::MoveTime(Layer& layer, float dt, std::vector<std::string>* passedEvents) const {
    if (layer.ended || dt <= 0) return;
    const Clip& clip = *layer.clip;
    float from = layer.time;
    float to = from + dt;
    if (clip.loop) {
        // Events repeat every length; the first repeat at or after `from` decides.
        for (const ClipEvent& event : clip.events) {
            // With length 2, an event at 0.5 and a move from 1.75 to 2.75, ceil(1.25 / 2) is 1, so
            // next is 2.5 and the event is raised. One exactly at `to` waits for the next call,
            // which starts there, so it is not raised twice.
            float next = event.time + std::ceil((from - event.time) / clip.length) * clip.length;
            if (passedEvents && next < to) passedEvents->push_back(event.name);
        }
        layer.time = std::fmod(to, clip.length);
        return;
    }
    bool reachedEnd = to >= clip.length;
    for (const ClipEvent& event : clip.events) {
        // Reaching the end also takes in an event exactly at the length, which `event.time < to`
        // would miss when `to` equals the length; no later call would raise it, as the layer has
        // ended.
        bool passed = event.time >= from && (event.time < to || reachedEnd);
        if (passedEvents && passed) passedEvents->push_back(event.name);
    }
    layer.time = reachedEnd ? clip.length : to;
    layer.ended = reachedEnd;
}

void ClipPlayer::Advance(float dt, std::vector<std::string>& passedEvents) {
    if (layers_.empty()) return;
    for (Layer& layer : layers_) {
        // Only the current clip, the last layer, reports events; clips fading out move on
        // silently.
        MoveTime(layer, dt, &layer == &layers_.back() ? &passedEvents : nullptr);
        layer.weight = std::clamp(layer.weight + layer.fadeRate * dt, 0.0f, 1.0f);
        if (layer.weight == 0 || layer.weight == 1) layer.fadeRate = 0;
    }
    // Posed before any layer is dropped, so a clip that ended in this step still leaves its final
    // pose on the parts.
    ApplyPose();
    // One clip playing, as a state machine plays between its fades: nothing else to drop.
    if (layers_.size() == 1) {
        if (layers_.back().ended) layers_.clear();
        return;
    }
    // Set aside while faded-out layers are erased, because a clip just starting its fade may
    // itself have weight 0 and must stay. If it has ended, it holds its last pose until the others
    // are gone.
    Layer current = layers_.back();
    layers_.pop_back();
    std::erase_if(layers_, [](const Layer& l) { return l.weight == 0; });
    if (current.ended && layers_.empty()) return;
    layers_.push_back(current);
}

void ClipPlayer::ApplyPose() {
    // One clip at full weight, as a state machine plays between its fades: its pose as it is.
    if (layers_.size() == 1 && layers_.front().weight >= 1) {
        const Layer& layer = layers_.front();
        const std::vector<Object*>& parts = PartsOf(bindings_[layer.binding]);
        // The owner gets a pointer into the binding's list, not a copy, with nulls where a part is
        // missing.
        owner_.posedParts_ = parts.data();
        owner_.posedPartCount_ = parts.size();
        for (size_t i = 0; i < layer.clip->tracks.size(); ++i) {
            Object* part = parts[i];
            if (!part) continue;
            const ClipTrack& track = layer.clip->tracks[i];
            switch (track.channel) {
                case PoseChannel::Position: part->SetLocalPosition(track.SampleVector(layer.time)); break;
                case PoseChannel::Rotation: part->SetLocalRotation(track.SampleRotation(layer.time)); break;
                case PoseChannel::Scale: part->SetLocalScale(track.SampleVector(layer.time)); break;
            }
        }
        return;
    }
    blends_.clear();
    for (const Layer& layer : layers_) {
        // Skipping these keeps every blend's weight above 0, so the division further down is sound
        // and a weight of 0 marks a blend just created.
        if (layer.weight <= 0) continue;
        const std::vector<Object*>& parts = PartsOf(bindings_[layer.binding]);
        for (size_t i = 0; i < layer.clip->tracks.size(); ++i) {
            Object* part = parts[i];
            if (!part) continue;
            const ClipTrack& track = layer.clip->tracks[i];
            auto blend = std::find_if(blends_.begin(), blends_.end(),
                                      [&](const Blend& b) { return b.part == part && b.channel == track.channel; });
            if (blend == blends_.end()) blend = blends_.insert(blends_.end(), Blend{part, track.channel, {}, {}, 0});
            float total = blend->weight + layer.weight;
            if (track.channel == PoseChannel::Rotation) {
                // The first clip on a part takes its pose as it is; later ones blend into it.
                Quat sample = track.SampleRotation(layer.time);
                // Each later clip turns the result by its share of the weight so far: after 0.5, a
                // clip at 0.25 brings the total to 0.75 and gets a third. Vectors are instead
                // summed by weight and divided at the end.
                blend->rotation = blend->weight == 0 ? sample : Slerp(blend->rotation, sample, layer.weight / total);
            } else {
                blend->vector += track.SampleVector(layer.time) * layer.weight;
            }
            blend->weight = total;
        }
    }
    for (const Blend& blend : blends_) {
        Vec3 vector = blend.vector / blend.weight;
        Quat rotation = blend.rotation;
        // Weight is counted per part and channel, so a part that only one of two fading clips
        // moves also falls short of 1. The base fills the gap: at weight 0.25, a base of 10 and a
        // clip value of 20 give 12.5. Without a base, the clips' average is used as it is.
        if (const PartPose* base = blend.weight < 1 ? FadeBaseOf(*blend.part) : nullptr) {
            Vec3 baseVector = blend.channel == PoseChannel::Scale ? base->scale : base->position;
            vector = Lerp(baseVector, vector, blend.weight);
            rotation = Slerp(base->rotation, rotation, blend.weight);
        }
        // Both results are passed, but the channel picks one, so the vector worked out for a
        // rotation blend is ignored.
        SetPose(*blend.part, blend.channel, vector, rotation);
    }
}

}  // namespace holdout
