/*
 * Keeps a slider's value inside its range by passing drags, direct settings and the configured
 * value on waking through SetValue. A plain write to the value field is not clamped.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void Slider::SetValue(float newValue) {
    // Tested first, because NaN fails the comparisons in std::max and std::min and would come out
    // of both unchanged.
    if (std::isnan(newValue)) newValue = minValue;
    // The upper bound is applied last and so wins in an upside-down range: minValue 5 and maxValue
    // 1 give 1.
    value = std::min(std::max(newValue, minValue), maxValue);
}

void Slider::SetFraction(float fraction) {
    SetValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Awake() { SetValue(value); }

Slider* FindSlider(const World& world, std::string_view objectName) {
    Object* object = world.Find(objectName);
    return object ? object->GetComponent<Slider>() : nullptr;
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Field("value", &Slider::value, FieldRole::Configured, "within [minValue, maxValue]")
        .Unit("slider units")
        .Field("minValue", &Slider::minValue, FieldRole::Configured, "at the left end")
        .Unit("slider units")
        .Field("maxValue", &Slider::maxValue, FieldRole::Configured, "at the right end, >= minValue")
        .Unit("slider units");
}

}  // namespace holdout
