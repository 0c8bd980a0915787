#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace holdout {

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.Field("clips", &Animation::clips, FieldRole::Configured, "names of clips in content/clips");
}

void Animation::Awake() {
    for (const std::string& name : clips) {
        if (const Clip* clip = Library().FindClip(name)) {
            player_.Bind(*clip);
        } else {
            GetWorld().GetLog().Warning(WarningPrefix(*this) + "no clip named '" + Printable(name) + "' in content/clips");
        }
    }
}

const Clip* Animation::Held(std::string_view name, bool warn) const {
    const Clip* clip = std::find(clips.begin(), clips.end(), name) != clips.end() ? Library().FindClip(name) : nullptr;
    if (!clip && warn) {
        GetWorld().GetLog().Warning(WarningPrefix(*this) + "it holds no clip named '" + Printable(name) + "'");
    }
    return clip;
}

void Animation::Play(std::string_view name) {
    if (const Clip* clip = Held(name, true)) player_.Play(*clip);
}

void Animation::CrossFade(std::string_view name, float seconds) {
    if (const Clip* clip = Held(name, true)) player_.CrossFade(*clip, seconds);
}

void Animation::Stop(std::string_view name) {
    if (const Clip* clip = Held(name, true)) player_.Stop(*clip);
}

void Animation::Stop() { player_.Stop(); }

bool Animation::IsPlaying(std::string_view name) const {
    const Clip* clip = Held(name, false);
    return clip && player_.IsPlaying(*clip);
}

float Animation::Weight(std::string_view name) const {
    const Clip* clip = Held(name, false);
    return clip ? player_.Weight(*clip) : 0;
}

float Animation::Length(std::string_view name) const {
    const Clip* clip = Held(name, true);
    return clip ? clip->length : 0;
}

void Animation::Advance(float dt, std::vector<std::string>& passedEvents) { player_.Advance(dt, passedEvents); }

}  // namespace holdout
