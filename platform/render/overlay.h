#pragma once

#include <memory>

namespace holdout {

class Log;
class TouchSource;
class World;

// The 2D layer over the 3D view, drawn with Dear ImGui's draw lists: the UI elements of every
// active object in creation order (images, labels, sliders, buttons, round on-screen
// controls and the touch stick), then the GUI pass's draws (among them the ad client's house
// card). Needs a current OpenGL 3.3 core context for its whole life.
class Overlay {
public:
    explicit Overlay(Log& log);  // a refusing driver is reported to log; nothing is drawn then
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Over the current framebuffer of width x height pixels. touch, when given, places the
    // stick, shown while any on-screen control is.
    void Draw(World& world, int width, int height, const TouchSource* touch);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace holdout
