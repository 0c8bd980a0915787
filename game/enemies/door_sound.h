#pragma once

#include "platform/core/component.h"

namespace holdout {

// The sound of a spawn door: plays the audio source on this object each time the
// DoorAnimation on it begins an opening phase, so the player hears where enemies come in.
class DoorSound : public Component {
public:
    static constexpr const char* kTypeName = "DoorSound";

    void Update() override;

private:
    bool wasOpening_ = false;
};

}  // namespace holdout
