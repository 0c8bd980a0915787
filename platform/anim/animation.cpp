/*
 * Resolves the names callers use to library clips and hands those clips to player_, which does the
 * playing. Calls that take a name go through Held, so a clip in the library but absent from the
 * clips list cannot be played.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/clip_entry.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace holdout {

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.Field("clips", &Animation::clips, FieldRole::Configured,
            "names of clips in content/clips; \"Name=Clip\" holds Clip under Name")
        .Clip();
}

void Animation::Awake() {
    for (const std::string& entry : clips) {
        // Looks up the library's name, not the one callers use: for "Reload=PistolReload" that is
        // "PistolReload". A missing clip costs a warning and the remaining entries are still
        // bound.
        const std::string_view name = SplitClipEntry(entry).library;
        if (const Clip* clip = Library().FindClip(name)) {
            player_.Bind(*clip);
        } else {
            GetWorld().GetLog().Warning(WarningPrefix(*this) + "no clip named '" + Printable(name) +
                                        "' in content/clips");
        }
    }
}

const Clip* Animation::Held(std::string_view name, bool warn) const {
    // The first entry shown under the name wins; if its clip is missing from the library, a later
    // entry of the same name is not tried.
    auto entry = std::find_if(clips.begin(), clips.end(),
                              [&](const std::string& e) { return SplitClipEntry(e).shown == name; });
    const Clip* clip = entry != clips.end() ? Library().FindClip(SplitClipEntry(*entry).library) : nullptr;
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
    // Asking about a clip that is not held is answered with false, without a warning.
    const Clip* clip = Held(name, false);
    return clip && player_.IsPlaying(*clip);
}

float Animation::Weight(std::string_view name) const {
    const Clip* clip = Held(name, false);
    return clip ? player_.Weight(*clip) : 0;
}

float Animation::Length(std::string_view name) const {
    // Warns, unlike Weight, because a 0 used as a duration would otherwise hide the missing clip.
    const Clip* clip = Held(name, true);
    return clip ? clip->length : 0;
}

void Animation::Advance(float dt, std::vector<std::string>& passedEvents) { player_.Advance(dt, passedEvents); }

}  // namespace holdout
