/*
 * Owns the SDL window and its OpenGL context, and turns SDL's event queue into input for a world.
 * Open starts the video system, creates both and hands them over in a State whose destructor
 * undoes it all. Attach then creates the control and gamepad handlers; until it has run,
 * PollEvents drains the queue and drops what it finds. Once attached, each poll routes events to
 * the handlers, the GUI's screen size or the world's quit request, then matches the mouse mode to
 * what the controls ask for.
 */
#include "platform/render/window.h"

#include <epoxy/gl.h>
#include <SDL.h>

#include <cstring>

#include "platform/core/world.h"
#include "platform/render/desktop_controls.h"
#include "platform/render/gamepads.h"
#include "platform/ui/gui.h"

namespace holdout {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool relativeMouse = false;

    // The context goes before the window it was made for, and the video system last. Null checks
    // cover an Open that failed before either existed.
    ~State() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// Single-sampled: the 3D view is drawn offscreen and smoothed by a filter, and multisampling
// the window would cost a software rasteriser about three times the frame.
bool CreateWindowAndContext(const WindowOptions& options, SDL_Window*& window, SDL_GLContext& context) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    // A window without a context is useless here. It is destroyed at once and the pointer cleared,
    // or State would destroy it a second time.
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

MouseButton ToMouseButton(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (options.width < 1 || options.height < 1) {
        error = "window size must be at least 1x1 pixels";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after the video system has started, because its destructor stops that system; the
    // failing return below cleans up through it.
    auto state = std::make_unique<State>();
    // These attributes shape the window and context at creation, so they have to be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (!CreateWindowAndContext(options, state->window, state->context)) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // a driver without vsync just runs free
    const char* driver = SDL_GetCurrentVideoDriver();
    state->offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defaulted here, where State is a complete type, as unique_ptr needs. Members go in reverse order
// of declaration: gamepads, controls, then the state that shuts SDL's video down.
Window::~Window() = default;

int Window::Width() const {
    int w = 0, h = 0;
    // The drawable can have more pixels than the window has units on a high-density display, so
    // SDL_GetWindowSize would not do here.
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

bool Window::Offscreen() const { return state_->offscreen; }

void Window::Attach(World& world, const InputBindings& bindings) {
    // Set together with gamepads_, which is why PollEvents tests only controls_ before it uses
    // either one or world_.
    world_ = &world;
    controls_ = std::make_unique<DesktopControls>(world, bindings);
    gamepads_ = std::make_unique<Gamepads>(world.GetLog());
    SyncScreenSize();
}

void Window::ToggleFullscreen() {
    // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts and
    // toggles back to a window.
    bool fullscreen = (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(state_->window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && world_) {
        world_->GetLog().Warning(std::string("window: cannot change to or from fullscreen: ") + SDL_GetError());
    }
    SyncScreenSize();
}

void Window::SyncScreenSize() {
    if (world_) world_->Get<Gui>().SetScreenSize(static_cast<float>(Width()), static_cast<float>(Height()));
}

void Window::PollEvents() {
    if (controls_) controls_->Refresh();
    int windowWidth = 1, windowHeight = 1;
    // Mouse positions come in window units, not drawable pixels, so they are divided by this size:
    // x 640 in a window 1280 wide is 0.5, even if the drawable is 2560 wide.
    SDL_GetWindowSize(state_->window, &windowWidth, &windowHeight);
    auto fractionX = [&](int x) {
        return static_cast<float>(x) / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    };
    auto fractionY = [&](int y) {
        return static_cast<float>(y) / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!controls_) continue;
        switch (e.type) {
            case SDL_QUIT: world_->Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) controls_->FocusLost();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Key repeats are left out, or holding F11 would flip back and forth. The key
                // still goes on to the controls below.
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                    ToggleFullscreen();
                }
                // By the key's place, not its letter: W/A/S/D stay under the same fingers on
                // every layout.
                if (const char* name = SDL_GetScancodeName(e.key.keysym.scancode); name && *name) {
                    controls_->Handle(KeyEvent{name, e.type == SDL_KEYDOWN});
                }
                break;
            // Touches arrive as finger events too; SDL's mouse copies of them are skipped.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                controls_->Handle(MouseButtonEvent{ToMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN},
                                  fractionX(e.button.x), fractionY(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                controls_->Handle(
                    MouseMotionEvent{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)},
                    fractionX(e.motion.x), fractionY(e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With a flipped wheel SDL reports the opposite sign; negating it gives both
                // settings the same direction.
                controls_->Handle(MouseWheelEvent{e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                              : e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Down
                                   : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                            : TouchPhase::Move;
                // SDL already gives finger positions as fractions of the window, so they need no
                // division.
                controls_->Handle(
                    TouchEvent{static_cast<int64_t>(e.tfinger.fingerId), phase, e.tfinger.x, e.tfinger.y});
                break;
            }
            // Whatever has no case above is offered to the gamepads, controller events among them.
            default: gamepads_->Handle(e, *controls_); break;
        }
    }
    // Checked after the queue is empty, so that events of this poll can already change the answer.
    // SDL is called only on a change, and without controls the mouse stays free.
    bool capture = controls_ && controls_->MouseCaptured();
    if (capture != state_->relativeMouse) {
        state_->relativeMouse = capture;
        SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(state_->window);
    // Nothing shows an offscreen frame, so nothing would wait for it: without this wait the
    // driver queues frame after frame, and memory grows without limit.
    if (state_->offscreen) glFinish();
}

}  // namespace holdout
