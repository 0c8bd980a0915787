#pragma once

#include <memory>
#include <string>

namespace holdout {

class World;
class DesktopControls;
class Gamepads;
struct InputBindings;

struct WindowOptions {
    int width = 1280;  // pixels, >= 1; the desktop's size when fullscreen
    int height = 720;  // pixels, >= 1
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Holdout";
};

// The game's window with an OpenGL 3.3 core context, current on the calling thread. Without
// a display, SDL's offscreen driver gives the same context with nothing on screen, so frames
// still render and read back.
class Window {
public:
    // Null, with the reason in error, when no window or context can be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int Width() const;       // drawable pixels
    int Height() const;      // drawable pixels
    bool Offscreen() const;  // nothing is shown: there is no display

    // From now on this window's keyboard, mouse, touch and game controllers drive world's
    // controls as bindings say, and world's GUI knows the window's size. PollEvents must not
    // run once world is gone.
    void Attach(World& world, const InputBindings& bindings);
    const DesktopControls* Controls() const { return controls_.get(); }

    // Hands the events since the last call to the attached world: input, resizes, and a
    // close, which asks the world to quit. F11 switches between a window and the full screen.
    void PollEvents();
    void ToggleFullscreen();
    void Present();

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    void SyncScreenSize();

    std::unique_ptr<State> state_;
    World* world_ = nullptr;
    std::unique_ptr<DesktopControls> controls_;
    std::unique_ptr<Gamepads> gamepads_;
};

}  // namespace holdout
