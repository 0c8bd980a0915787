#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holdout {

// What the input sources report for one frame: the virtual buttons held and the axis values.
// Several sources write into the same record: a button is held if any source holds it, axis
// values add up.
class InputFrame {
public:
    static constexpr size_t kMaxNames = 64;  // per kind; further names are ignored

    void Hold(std::string_view button);
    void AddAxis(std::string_view axis, float value);  // a non-finite value is ignored
    bool Held(std::string_view button) const;
    float Axis(std::string_view axis) const;  // 0 when nobody wrote it
    void Clear();

    const std::vector<std::string>& HeldButtons() const { return held_; }             // in the order first held
    const std::vector<std::pair<std::string, float>>& Axes() const { return axes_; }  // as written

private:
    std::vector<std::string> held_;
    std::vector<std::pair<std::string, float>> axes_;
};

// Anything that drives the virtual controls: a script, the keyboard and mouse, the on-screen
// touch controls, the bot. Sampled once per frame, at the start of the frame, in the order
// the sources were added.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(InputFrame& frame) = 0;
};

}  // namespace holdout
