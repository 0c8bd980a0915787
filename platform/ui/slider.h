#pragma once

#include <string_view>

#include "platform/core/world.h"

namespace holdout {

// A horizontal slider with a float value kept within [minValue, maxValue].
class Slider : public Component {
public:
    static constexpr const char* kTypeName = "Slider";

    float value = 0;     // within [minValue, maxValue] after Awake and every SetValue
    float minValue = 0;  // the value at the left end
    float maxValue = 1;  // the value at the right end, >= minValue

    // Clamped into the range; NaN becomes minValue. A range given upside down reads as the
    // single value maxValue.
    void SetValue(float newValue);
    // At a fraction 0-1 of the slider's length from its left end (a drag).
    void SetFraction(float fraction);

    void Awake() override;  // clamps a configured value
    static void Describe(TypeBuilder<Slider>& t);
};

// The Slider of the active object named objectName, or null.
Slider* FindSlider(const World& world, std::string_view objectName);

}  // namespace holdout
