#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_changes.h"

namespace holdout {

class World;
class Object;

// Watches a world's Input and turns each frame into the changes a recording keeps. It is the
// Input's observer while it lives. Buttons and sliders are kept by object name, so one that
// is not the first active object of its name (the one a replay finds) gets a warning.
class InputRecorder : public InputObserver {
public:
    static constexpr size_t kMaxWarnedNames = 16;

    explicit InputRecorder(World& world);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The changes of the frame sampled last; empty when no frame has sampled since.
    InputChanges TakeChanges();

    void Clicking(const Button& button) override;
    void SliderSet(const Slider& slider) override;
    void Sampled(const InputFrame& frame) override;

private:
    void WarnUnlessFirst(const Object& object, const Object* first, const char* what);

    World& world_;
    std::vector<std::string> held_;
    std::vector<std::pair<std::string, float>> axes_;  // every axis that does not read +0
    InputChanges sampling_;                            // the UI actions of the frame being sampled
    InputChanges sampled_;
    std::vector<std::string> warned_;
};

}  // namespace holdout
