/*
 * Holds the drawing settings behind each graphics level, and picks a starting level from the
 * driver's renderer name and a thread count.
 */
#include "platform/render/graphics_levels.h"

#include <cstdlib>
#include <thread>

namespace holdout {

namespace {

constexpr unsigned kThreadsForMedium = 4;

}  // namespace

LevelSettings SettingsOf(GraphicsLevel level) {
    switch (level) {
        case GraphicsLevel::Low: return {0, false, false, 0.5f, false, false, false};
        case GraphicsLevel::Medium: return {1024, false, true, 0.75f, true, false, true};
        // High leaves the switch for the return below it, which also serves a value outside the
        // three named levels.
        case GraphicsLevel::High: break;
    }
    return {2048, true, true, 1.0f, true, true, true};
}

GraphicsLevel SuggestedLevel(std::string_view driverRenderer, unsigned rasteriserThreads) {
    bool software = driverRenderer.find("llvmpipe") != std::string_view::npos ||
                    driverRenderer.find("softpipe") != std::string_view::npos ||
                    driverRenderer.find("Software Rasterizer") != std::string_view::npos;
    if (!software) return GraphicsLevel::High;
    return rasteriserThreads >= kThreadsForMedium ? GraphicsLevel::Medium : GraphicsLevel::Low;
}

unsigned SoftwareRasteriserThreads() {
    if (const char* set = std::getenv("LP_NUM_THREADS"); set && *set) {
        char* end = nullptr;
        long threads = std::strtol(set, &end, 10);
        // The whole string has to be a number: "4x" or "-1" falls through to the machine's count.
        // "0" is taken as it stands, and a software rasteriser then gets Low.
        if (*end == '\0' && threads >= 0) return static_cast<unsigned>(threads);
    }
    return std::thread::hardware_concurrency();
}

}  // namespace holdout
