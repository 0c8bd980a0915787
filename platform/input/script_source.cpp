#include "platform/input/script_source.h"

#include <algorithm>
#include <sstream>

#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

// Headless frame times add up in floats; far below any frame's length.
constexpr double kClockTolerance = 1e-4;

}  // namespace

ScriptSource::ScriptSource(World& world, Script script) : world_(world), file_(std::move(script.file)) {
    for (ScriptAction& action : script.actions) actions_.push_back({std::move(action)});
}

bool ScriptSource::Finished() const {
    return error_ || std::all_of(actions_.begin(), actions_.end(), [](const Running& r) { return r.ended; });
}

std::string ScriptSource::Where(const ScriptAction& action) const {
    std::ostringstream where;
    where << Printable(file_) << ": [" << action.index << "] at " << action.time << " s";
    return where.str();
}

bool ScriptSource::Perform(const ScriptAction& action) {
    if (action.kind == ScriptAction::Kind::Slide) {
        Slider* slider = FindSlider(world_, action.name);
        if (!slider) {
            error_ = Where(action) + ": no active slider named '" + Printable(action.name) + "'";
            return false;
        }
        slider->SetValue(action.value);
        return true;
    }
    Button* button = FindButton(world_, action.name);
    if (!button) {
        error_ = Where(action) + ": no active button named '" + Printable(action.name) + "'";
        return false;
    }
    if (!button->Click()) {
        world_.GetLog().Warning(Where(action) + ": button '" + Printable(action.name) + "' is disabled; the click did nothing");
    }
    return true;
}

void ScriptSource::Sample(InputFrame& frame) {
    if (error_) return;
    double now = world_.UnscaledTime() + kClockTolerance;
    for (Running& r : actions_) {
        const ScriptAction& a = r.action;
        if (now < a.time) break;  // sorted by time
        if (r.ended) continue;
        bool firstFrame = !r.started;
        r.started = true;
        switch (a.kind) {
            case ScriptAction::Kind::Click:
            case ScriptAction::Kind::Slide:
                r.ended = true;
                if (!Perform(a)) {
                    world_.GetLog().Error(*error_);
                    return;
                }
                continue;
            case ScriptAction::Kind::Press:
            case ScriptAction::Kind::Hold:
            case ScriptAction::Kind::Axis:
                break;
        }
        if (!firstFrame && now >= a.time + a.duration) {
            r.ended = true;
            continue;
        }
        if (a.kind == ScriptAction::Kind::Axis) {
            frame.AddAxis(a.name, a.value);
        } else {
            frame.Hold(a.name);
        }
        if (a.kind == ScriptAction::Kind::Press) r.ended = true;
    }
}

}  // namespace holdout
