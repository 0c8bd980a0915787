#pragma once

#include <vector>

#include "platform/core/component.h"

namespace holdout {

class World;

// Where the blows come from: on the object struck (the player), each strike leaves a red
// chevron on a ring around the crosshair, on the side of the one who struck, for markSeconds
// of game time. It follows the view as the player turns. Up to kMaxMarks at once, the oldest
// giving way.
class DamageDirection : public Component {
public:
    static constexpr const char* kTypeName = "DamageDirection";
    static constexpr size_t kMaxMarks = 4;

    float markSeconds = 1.2f;  // seconds, > 0

    // A strike on this object from a point of the world.
    void Struck(Vec3 from);
    // Degrees clockwise from straight ahead at which the marks show now, as the view stands.
    std::vector<float> Bearings() const;

    void Update() override;  // lets the old ones go
    void OnGUI() override;

    static void Describe(TypeBuilder<DamageDirection>& t);

private:
    struct Mark {
        Vec3 from;
        double at;  // game time
    };
    std::vector<Mark> marks_;
};

// A blow aimed at target from a point: to the first active DamageDirection, when it sits on
// target.
void ReportStrike(const World& world, const Object& target, Vec3 from);

}  // namespace holdout
