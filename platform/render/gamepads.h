#pragma once

#include <memory>

union SDL_Event;

namespace holdout {

class DesktopControls;
class Log;

// The game controllers SDL knows (its game-controller API: any pad with a standard layout),
// opened as they are plugged in, also while the game runs, and closed as they go. Their
// sticks, triggers and buttons go to the desktop controls.
class Gamepads {
public:
    // Starts SDL's game-controller system; without it (said once in log) no pad is seen.
    explicit Gamepads(Log& log);
    ~Gamepads();  // closes every pad
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes event when it is a controller's (plugged, unplugged, moved, pressed): true then.
    bool Handle(const SDL_Event& event, DesktopControls& controls);
    int Count() const;  // pads open now

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace holdout
