#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace holdout {

class World;

// Points rising from where they were won ("+25" over a fallen enemy, "+5 HEADSHOT" over a
// struck head): each floats up riseUnits in popupSeconds of game time, drawn where the main
// camera sees that point, and fades out. One won where another has just gone up starts a line
// above it. The oldest makes room once kMaxPopups are up.
class ScorePopups : public Component {
public:
    static constexpr const char* kTypeName = "ScorePopups";
    static constexpr size_t kMaxPopups = 12;

    enum class Look { Kill, Headshot };

    float popupSeconds = 1.1f;  // seconds each shows, > 0
    float startUnits = 0.5f;    // units over the point where it was won that it starts, clear of the crosshair
    float riseUnits = 0.7f;     // units it rises over that time

    void Show(Vec3 where, std::string text, Look look);

    struct Popup {
        Vec3 where;  // the point it was won at, its start lifted over the ones just before it
        std::string text;
        Look look;
        double shownAt;  // game time
    };
    const std::vector<Popup>& Shown() const { return popups_; }

    void Update() override;  // lets the old ones go
    void OnGUI() override;

    static void Describe(TypeBuilder<ScorePopups>& t);

private:
    std::vector<Popup> popups_;
};

// On the first active ScorePopups, when there is one.
void ShowScorePopup(const World& world, Vec3 where, std::string text, ScorePopups::Look look);

}  // namespace holdout
