#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/instance_batches.h"
#include "platform/render/views.h"

namespace holdout {

// The sun's shadow map: the depth, seen from the sun, of everything that casts a shadow.
// Casters that have held still for a while (walls, props, the fallen) are drawn once into a
// map of their own, which each frame starts from; only what moves is drawn every frame. Needs
// a current context for its whole life.
class ShadowPass {
public:
    ShadowPass();  // Ready() tells whether the driver took its shader
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Ready() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

    // Draws the list's casters inside sun's box into the map, made sun.mapPixels square.
    // Leaves the framebuffer unbound and the viewport the map's.
    void Draw(const DrawList& list, const SunView& sun, InstanceBatches& batches);
    unsigned int Map() const;  // a depth texture that compares (sampler2DShadow)

private:
    struct DepthMap {
        unsigned int framebuffer = 0, depth = 0;
    };
    // What is known of a caster: its pose last frame and how many frames it has held it.
    struct Caster {
        glm::mat4 model{1};
        float stretch = 0;
        int stillFrames = 0;
        uint64_t seen = 0;  // the frame it was last in the sun's box
    };
    struct StillCaster {
        uint64_t renderer;
        glm::mat4 model;
        float stretch;
        bool operator==(const StillCaster&) const = default;
    };

    void Resize(int pixels);
    // Whether the caster held its pose since last frame long enough to count as still.
    bool Still(const DrawItem& item);
    void Cast(const DrawList& list, const SunView& sun, InstanceBatches& batches, bool still);
    void CopyStillMap();

    unsigned int program_ = 0;
    std::string error_;
    int viewProjectionLocation_ = -1;
    DepthMap frame_, still_;
    int pixels_ = 0;
    uint64_t frameCount_ = 0;
    std::unordered_map<uint64_t, Caster> casters_;
    std::vector<StillCaster> stillCasters_, drawnStill_;  // this frame's, and the still map's
    glm::mat4 drawnStillView_{0};
};

}  // namespace holdout
