#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// One timed action of a --script file.
struct ScriptAction {
    enum class Kind {
        Click,  // {"t": 1.5, "click": "OkButton"}: the UI button object of that name
        Press,  // {"t": 2, "press": "Fire"}: a virtual button held for one frame
        Hold,   // {"t": 2, "hold": "Fire", "for": 3}
        Axis,   // {"t": 0, "axis": "Walk", "value": 1, "for": 2}
        Slide,  // {"t": 3, "slide": "VolumeSlider", "value": 0.5}: the slider object of that name
    };
    Kind kind = Kind::Press;
    double time = 0;      // unscaled seconds since the run began, >= 0
    std::string name;     // the button, axis or UI object
    float value = 0;      // Axis and Slide
    double duration = 0;  // seconds, >= 0; Hold and Axis (at least one frame)
    size_t index = 0;     // position in the file's list, for messages
};

struct Script {
    std::string file;                   // as named in messages
    std::vector<ScriptAction> actions;  // by time; equal times in file order
};

// A script, or the one line that says where it is wrong: "FILE: [2].t: expected a number".
struct ScriptParseResult {
    Script script;
    std::string error;
    bool Ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::string_view text, std::string file);
ScriptParseResult ReadScriptFile(const std::string& path);

}  // namespace holdout
