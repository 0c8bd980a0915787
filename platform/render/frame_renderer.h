#pragma once

#include <memory>
#include <optional>

#include "platform/core/system.h"
#include "platform/render/pixel_image.h"
#include "platform/render/scene_draw.h"

namespace holdout {

class World;
class Window;
class Overlay;

// Draws each frame to the window: the 3D view from the main camera, then the 2D overlay (UI,
// the GUI pass's draws), then shows it. It draws after the GUI pass has
// recorded its draws and before the frame's destroys and scene load, so what it shows is the
// scene whose hooks ran this frame.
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
};

}  // namespace holdout
