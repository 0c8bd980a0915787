#pragma once

#include "platform/core/component.h"

namespace holdout {

// Turns its object into remains as it starts: no body, collider or sound any more, the kill
// (worth the AIActions' scores) to the mode's director, and the object gone 10 seconds of game
// time later.
class DestroyAI : public Component {
public:
    static constexpr const char* kTypeName = "DestroyAI";
    static constexpr float kRemainsSeconds = 10;

    void Start() override;
    Routine DestroyGO();

    static void Describe(TypeBuilder<DestroyAI>& t);
};

}  // namespace holdout
