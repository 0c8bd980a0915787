#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/physics/physics.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/window.h"
#include "platform/ui/gui.h"
#include "platform/view/camera.h"

namespace holdout::test {

// A small offscreen window drawing a world built in code, whose frames the tests read back.
// With no display named, SDL takes its offscreen driver, as on a machine without one.
class RenderedWorld : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::string error;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        window = Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->Width(), kWidth);
        ASSERT_EQ(window->Height(), kHeight);
        world.Add<Input>();
        world.Add<Gui>();
        world.Add<Physics>();  // terrain heights
        window->Attach(world, InputBindings{});
        renderer = &world.Add(std::make_unique<FrameRenderer>(world, *window));
        Object* eye = world.CreateObject("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
    }

    PixelImage DrawFrame() {
        renderer->CaptureNextFrame();
        world.Frame(0.02f);
        std::optional<PixelImage> frame = renderer->TakeCapture();
        EXPECT_TRUE(frame);
        return frame ? *frame : PixelImage{};
    }

    std::unique_ptr<Window> window;  // before the world: it goes last
    World world;
    FrameRenderer* renderer = nullptr;
    Camera* camera = nullptr;
};

}  // namespace holdout::test
