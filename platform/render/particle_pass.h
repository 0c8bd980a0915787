#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace holdout {

class Camera;
class Log;
class World;

// The particles of the world's ParticleSystem, stepped by the frame's time and drawn over the
// opaque scene in one draw call: tested against its depth but not written to it, blended
// (additive ones add their light). Needs a current OpenGL 3.3 core context for its whole life.
class ParticlePass {
public:
    explicit ParticlePass(Log& log);  // a shader the driver refuses is reported; nothing is drawn then
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Nothing when the world has no particle system. Leaves no program bound.
    void Draw(World& world, const Camera& camera, const glm::mat4& viewProjection);

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace holdout
