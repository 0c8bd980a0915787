/*
 * Collects the timings of a benchmark run and condenses them into one JSON report. FrameDone keeps
 * each frame's time and adds to the running totals; Report derives percentiles from the kept times
 * and rates and shares from the totals. Report changes nothing, so it can be called at any point.
 */
#include "app/report/frame_bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// The frame time that share (0-1) of the frames take at most, in milliseconds.
double PercentileMilliseconds(std::vector<double> sorted, double share) {
    // The vector is taken by value, so sorting it leaves the frames in the order they ran.
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: of 10 frames, 0.95 gives ceil(9.5) = 10, the slowest frame,
    // and 0.50 gives the fifth. The clamp keeps rank - 1 from wrapping below zero.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1] * 1000;
}

// To a whole number of 1 / per: 0.01 for hundredths.
double Rounded(double value, double per) { return std::round(value * per) / per; }

double MaxResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

}  // namespace

void FrameBench::FrameDone(double frameSeconds, double drawSeconds, double presentSeconds) {
    frames_.push_back(frameSeconds);
    total_ += frameSeconds;
    draw_ += drawSeconds;
    present_ += presentSeconds;
}

nlohmann::ordered_json FrameBench::Report(const std::string& scene, const std::string& graphics,
                                          const std::string& renderer, int width, int height) const {
    // With no time measured the share is 0 rather than a division by zero.
    auto share = [&](double part) { return total_ > 0 ? Rounded(part / total_, 1000) : 0.0; };
    nlohmann::ordered_json report;
    report["scene"] = scene;
    report["graphics"] = graphics;
    report["renderer"] = renderer;
    report["width"] = width;
    report["height"] = height;
    report["seconds"] = Rounded(total_, 100);
    report["frames"] = frames_.size();
    report["fps"] = total_ > 0 ? Rounded(static_cast<double>(frames_.size()) / total_, 10) : 0.0;
    report["frame_ms"] = {{"p50", Rounded(PercentileMilliseconds(frames_, 0.50), 100)},
                          {"p95", Rounded(PercentileMilliseconds(frames_, 0.95), 100)},
                          {"p99", Rounded(PercentileMilliseconds(frames_, 0.99), 100)}};
    report["draw_share"] = share(draw_);
    report["present_share"] = share(present_);
    report["max_rss_mb"] = Rounded(MaxResidentMegabytes(), 10);
    return report;
}

}  // namespace holdout
