#pragma once

#include <string>

namespace holdout {

class World;

// What a person wants to hear of a match run without them: the mode, the waves, the kills,
// the headshots, the score and the time, as a few lines of text. It watches the run frame by
// frame, so the numbers outlive the arena when the match ends on the results screen.
class MatchReport {
public:
    void Watch(const World& world);  // after each frame
    std::string Text() const;        // "" if no match was seen

private:
    bool seen_ = false;
    bool ended_ = false;  // the results screen came
    bool defense_ = false;
    int waves_ = 0, kills_ = 0, headshots_ = 0, score_ = 0;
    float time_ = 0;  // seconds survived
};

}  // namespace holdout
