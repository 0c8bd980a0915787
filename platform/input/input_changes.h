#pragma once

#include <string>
#include <utility>
#include <vector>

namespace holdout {

// A click on a UI button or a change of a slider, named by its object, as an input source
// made it.
struct UiAction {
    enum class Kind { Click, Slide };
    Kind kind = Kind::Click;
    std::string object;  // the active object of that name
    float value = 0;     // Slide: the slider's value after the change
};

// One frame's input as a recording keeps it: the UI actions in the order they were made, and
// how the buttons and axes differ from the frame before. An empty one repeats that frame.
struct InputChanges {
    std::vector<UiAction> ui;
    std::vector<std::string> pressed;                 // held from this frame on
    std::vector<std::string> released;                // no longer held
    std::vector<std::pair<std::string, float>> axes;  // new values; 0 for an axis no longer written

    bool Empty() const { return ui.empty() && pressed.empty() && released.empty() && axes.empty(); }
};

}  // namespace holdout
