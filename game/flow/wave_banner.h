#pragma once

#include <string>

#include "platform/core/component.h"

namespace holdout {

// A large line across the middle of the screen when a wave begins ("WAVE 3"), faded in and
// out over bannerSeconds of game time. The wave count on the HUD shows it (MatchStatus).
class WaveBanner : public Component {
public:
    static constexpr const char* kTypeName = "WaveBanner";

    float bannerSeconds = 2.2f;  // seconds it shows, > 0

    void Show(std::string text);
    // The text up now; empty when none.
    const std::string& Shown() const;

    void OnGUI() override;

    static void Describe(TypeBuilder<WaveBanner>& t);

private:
    float Age() const;

    std::string text_;
    double shownAt_ = 0;
};

}  // namespace holdout
