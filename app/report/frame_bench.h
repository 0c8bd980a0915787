#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holdout {

// What `holdout play --bench` measures: each frame's wall time and how much of it our draw
// code and the wait for the rasteriser took.
class FrameBench {
public:
    // One whole frame: events, the world's frame with its drawing, and presenting it.
    void FrameDone(double frameSeconds, double drawSeconds, double presentSeconds);
    int Frames() const { return static_cast<int>(frames_.size()); }

    // scene, graphics, renderer, width, height, seconds, frames, fps, frame_ms (p50, p95,
    // p99), draw_share and present_share (of all frames' time), max_rss_mb.
    nlohmann::ordered_json Report(const std::string& scene, const std::string& graphics, const std::string& renderer,
                                  int width, int height) const;

private:
    std::vector<double> frames_;  // seconds
    double total_ = 0, draw_ = 0, present_ = 0;
};

}  // namespace holdout
