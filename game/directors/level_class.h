#pragma once

#include <vector>

#include "platform/core/component.h"

namespace holdout {

// One level of the level sequence, on its level template: the enemies and the supplies that
// the level director releases, in order. The director takes each entry off the front of the
// instance's list as it releases it.
class LevelClass : public Component {
public:
    static constexpr const char* kTypeName = "LevelClass";

    float respawnTime = 5;               // seconds between two enemy releases, > 0
    std::vector<TemplateRef> enemyList;  // enemy templates, in release order
    std::vector<TemplateRef> ammoList;   // pickup-crate templates, in drop order

    static void Describe(TypeBuilder<LevelClass>& t);
};

}  // namespace holdout
