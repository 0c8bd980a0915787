#pragma once

#include <memory>
#include <string_view>

#include "platform/input/input_source.h"

namespace holdout {

class Button;
class World;

// What a player's thumb can do, and all that a program playing the game (the bot) can do:
// hold the virtual buttons, move the axes and tap UI buttons. Unplugged, it takes every
// action and passes none on, so a driver's match shows whether it acts by any other road.
class Thumb {
public:
    Thumb(World& world, InputFrame& frame, bool plugged) : world_(world), frame_(frame), plugged_(plugged) {}

    void Hold(std::string_view button);
    void Move(std::string_view axis, float value);  // axis values of one frame add up
    // A tap on a UI button, as Input::Click makes it: whether it fired.
    bool Tap(Button& button);

private:
    World& world_;
    InputFrame& frame_;
    bool plugged_;
};

// Code that decides, once a frame, what the thumb does. It may read the world; it acts only
// through the thumb.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void Drive(Thumb& thumb) = 0;
};

// An input source whose actions a driver chooses.
class DrivenSource : public InputSource {
public:
    enum class Plug { In, Out };

    DrivenSource(World& world, std::unique_ptr<InputDriver> driver, Plug plug = Plug::In)
        : world_(world), driver_(std::move(driver)), plug_(plug) {}

    void Sample(InputFrame& frame) override;

private:
    World& world_;
    std::unique_ptr<InputDriver> driver_;
    Plug plug_;
};

}  // namespace holdout
