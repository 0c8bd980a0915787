#pragma once

#include "platform/core/component.h"

namespace holdout {

// The heartbeat the player hears when hurt badly: the audio source on this object plays its
// (looping) clip while the PlayerHealth on this object or an ancestor lies above 0 and below
// threshold, and stops once health leaves that range, healed or dead.
class LowHealthHeartbeat : public Component {
public:
    static constexpr const char* kTypeName = "LowHealthHeartbeat";

    float threshold = 30;  // health, 0-100 scale: beats below it

    void Update() override;

    static void Describe(TypeBuilder<LowHealthHeartbeat>& type);
};

}  // namespace holdout
