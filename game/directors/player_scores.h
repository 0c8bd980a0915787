#pragma once

#include "platform/core/component.h"

namespace holdout {

// A score holder that scenes may carry; no code reads or writes it.
class PlayerScores : public Component {
public:
    static constexpr const char* kTypeName = "PlayerScores";

    int playerScores = 0;

    static void Describe(TypeBuilder<PlayerScores>& t);
};

}  // namespace holdout
