/*
 * Draws the 3D scene and then the overlay into the window's back buffer, and presents the result.
 * Each Render first clears the last frame's times and aspect, so the accessors describe only the
 * latest call. A capture is a one-shot request: Render fills it between drawing and presenting,
 * and TakeCapture hands it over once.
 */
#include "platform/render/frame_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/core/world.h"
#include "platform/render/desktop_controls.h"
#include "platform/render/graphics_levels.h"
#include "platform/render/overlay.h"
#include "platform/render/window.h"
#include "platform/view/camera.h"
#include "platform/view/graphics.h"

namespace holdout {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The processor time this thread has run, waits for the rasteriser's threads not counted.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The back buffer as it stands, rows from the top; the screen has no alpha, so it reads opaque.
PixelImage ReadBackBuffer(int width, int height) {
    PixelImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    // Rows come without padding, so row y starts at byte y * width * 4, as the flip below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so rows trade places in pairs. With a height of 5, rows 0
    // and 4 swap, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<long>(y * row),
                         image.rgba.begin() + static_cast<long>((y + 1) * row),
                         image.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace

FrameRenderer::FrameRenderer(World& world, Window& window)
    : world_(world), window_(window), scene_(world.GetLog()), overlay_(std::make_unique<Overlay>(world.GetLog())) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    driverRenderer_ = name ? name : "";
    world.Get<Graphics>().suggested = SuggestedLevel(driverRenderer_, SoftwareRasteriserThreads());
}

FrameRenderer::~FrameRenderer() = default;

std::optional<PixelImage> FrameRenderer::TakeCapture() {
    // Moving from an optional leaves it engaged, so without the reset a second call would return
    // an emptied image instead of none.
    std::optional<PixelImage> taken = std::move(capture_);
    capture_.reset();
    return taken;
}

void FrameRenderer::Render() {
    const double start = ThreadSeconds();
    times_ = {};
    int width = window_.Width(), height = window_.Height();
    // Cleared before the early return, or a minimised window would go on reporting the previous
    // frame's aspect. A capture requested meanwhile stays pending until a frame is drawn.
    appliedAspect_.reset();
    if (width <= 0 || height <= 0) return;  // minimised
    appliedAspect_ = static_cast<float>(width) / static_cast<float>(height);
    for (Camera* camera : world_.FindAll<Camera>()) camera->aspect = *appliedAspect_;
    scene_.Draw(world_, width, height, SettingsOf(world_.Get<Graphics>().level));
    const DesktopControls* controls = window_.Controls();
    overlay_->Draw(world_, width, height, controls ? &controls->Touch() : nullptr);
    // The read must come before Present, since a swap leaves the back buffer's contents undefined.
    // Its cost counts in times_.draw.
    if (captureRequested_) {
        capture_ = ReadBackBuffer(width, height);
        captureRequested_ = false;
    }
    times_.draw = ThreadSeconds() - start;
    Clock::time_point presented = Clock::now();
    window_.Present();
    times_.present = SecondsSince(presented);
}

}  // namespace holdout
