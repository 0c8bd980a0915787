#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/system.h"
#include "platform/render/pixel_image.h"
#include "platform/render/scene_draw.h"

namespace holdout {

class World;
class Window;
class Overlay;

// Where the last frame's time went, in seconds.
struct FrameTimes {
    // Processor time of our draw code, the passes up to handing the frame over, with the
    // driver's work on the same thread (a software rasteriser's vertex stage); its waits for
    // the rasteriser's own threads are not counted.
    double draw = 0;
    double present = 0;  // wall time showing the frame, waiting for the rasteriser to finish it
};

// Draws each frame to the window: the 3D view from the main camera at the world's graphics
// level, then the 2D overlay (UI, the GUI pass's draws), then shows it. It tells the world's
// Graphics which level suits the driver. It draws after the GUI pass has recorded its draws
// and before the frame's destroys and scene load, so what it shows is the scene whose hooks
// ran this frame.
class FrameRenderer : public System {
public:
    // The window's context must be current; window must outlive this system.
    FrameRenderer(World& world, Window& window);
    ~FrameRenderer() override;

    SceneLook& Look() { return scene_.look; }

    // The next drawn frame is also read back, for TakeCapture.
    void CaptureNextFrame() { captureRequested_ = true; }
    // The frame read back since the last call, if any.
    std::optional<PixelImage> TakeCapture();
    // The width over height it gave every camera at the end of the last frame, which the
    // next frame sees; none when the window was minimised. Recordings keep it.
    std::optional<float> AppliedAspect() const { return appliedAspect_; }
    const FrameTimes& LastFrameTimes() const { return times_; }
    // The OpenGL driver's name for what draws: "llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's name.
    const std::string& DriverRenderer() const { return driverRenderer_; }

    void Render() override;
    void SceneUnloaded() override { scene_.ForgetTerrains(); }

private:
    World& world_;
    Window& window_;
    SceneDraw scene_;
    std::unique_ptr<Overlay> overlay_;
    bool captureRequested_ = false;
    std::optional<PixelImage> capture_;
    std::optional<float> appliedAspect_;
    FrameTimes times_;
    std::string driverRenderer_;
};

}  // namespace holdout
