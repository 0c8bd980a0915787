/*
 * Passes a driver's actions on to the frame being sampled, or drops them when unplugged; the
 * driver runs either way, through a thumb made afresh for each sample.
 */
#include "platform/input/driven_source.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

void Thumb::Hold(std::string_view button) {
    if (plugged_) frame_.Hold(button);
}

void Thumb::Move(std::string_view axis, float value) {
    if (plugged_) frame_.AddAxis(axis, value);
}

bool Thumb::Tap(Button& button) { return plugged_ && world_.Get<Input>().Click(button); }

void DrivenSource::Sample(InputFrame& frame) {
    Thumb thumb(world_, frame, plug_ == Plug::In);
    driver_->Drive(thumb);
}

}  // namespace holdout
