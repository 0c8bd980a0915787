#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animated_component.h"
#include "platform/anim/clip_player.h"

namespace holdout {

// The clip player: plays, stops and cross-fades the clips it holds on its object's parts.
// Events of the current clip are raised as named messages on this object.
class Animation : public AnimatedComponent {
public:
    static constexpr const char* kTypeName = "Animation";

    // The clips of the library it may play, by name. "Reload=PistolReload" holds the library's
    // "PistolReload" under the name "Reload", so models can share clip names but not lengths.
    std::vector<std::string> clips;

    void Awake() override;

    // A clip it does not hold is a warning and changes nothing.
    void Play(std::string_view clip);                      // from the start, at full weight; the others stop
    void CrossFade(std::string_view clip, float seconds);  // seconds >= 0; a playing clip goes on
    void Stop(std::string_view clip);
    void Stop();
    bool IsPlaying(std::string_view clip) const;
    bool IsPlaying() const { return player_.IsPlaying(); }
    float Weight(std::string_view clip) const;  // 0 to 1
    float Length(std::string_view clip) const;  // seconds; 0 for a clip it does not hold

    static void Describe(TypeBuilder<Animation>& t);

protected:
    void Advance(float dt, std::vector<std::string>& passedEvents) override;

private:
    // The held clip of that name, or nullptr (with a warning when warn is set).
    const Clip* Held(std::string_view name, bool warn) const;

    ClipPlayer player_{*this};
};

}  // namespace holdout
