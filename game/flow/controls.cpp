/*
 * Replaces the input's whole list of rate axes, dropping earlier entries.
 */
#include "game/flow/controls.h"

#include "platform/input/input.h"

namespace holdout {

void DeclareLookAxes(Input& input) {
    input.rateAxes = {std::string(controls::kMouseX), std::string(controls::kMouseY)};
}

}  // namespace holdout
