#pragma once

namespace holdout {

class TypeRegistry;

// RectTransform, Text, Image, Slider, Button.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace holdout
