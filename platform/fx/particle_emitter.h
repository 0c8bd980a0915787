#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/fx/particles.h"

namespace holdout {

class Renderer;

// A burst of particles from its object, described in content: how many, which way and how
// fast they fly, how long they live, how they look. It bursts each time its object is enabled
// (an effect created where a shot lands, a crate's dust switched on), when the renderer of the
// watched object turns visible (a muzzle flash), or when called (an event list's "Burst", an
// animation's "EmitParticles"). Without a particle system in the world (headless programs) it
// does nothing at all.
class ParticleEmitter : public Component {
public:
    static constexpr const char* kTypeName = "ParticleEmitter";
    static constexpr int kMaxCount = 256;
    static constexpr float kGroundReach = 8;  // units below the start that a ground is looked for

    std::string trigger = "enable";  // "enable", "shown" or "call"
    ObjectRef watch;                 // "shown": whose first renderer; none: this object
    std::string shape = "soft";      // "soft", "shell", "spark" or "decal"
    bool additive = false;           // light added over the scene (flashes, sparks)
    int count = 8;                   // particles per burst, 0-256
    Vec3 offset;                     // local units: where they start
    Vec3 direction = Vec3::Up();     // local axis they fly along
    float spread = 30;               // degrees off that axis, 0-180
    float speedMin = 1;              // units per second
    float speedMax = 2;
    float lifetimeMin = 0.4f;  // seconds, > 0
    float lifetimeMax = 0.8f;
    float sizeStart = 0.1f;  // units across
    float sizeEnd = 0.2f;
    float sizeVariation = 0.3f;  // each particle's size is scaled by up to this share either way, 0-1
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    float fadeOut = 1;              // last share of the life over which it fades out, 0-1
    float gravity = 0;              // times 9.81 units per second squared
    float drag = 0;                 // share of the speed lost per second
    float scatter = 0;              // units: each particle starts up to this far from the start point
    float spin = 0;                 // degrees per second, either way
    std::vector<int> groundLayers;  // layers a downward cast finds the ground on; empty: no ground
    float bounce = 0.3f;            // share of the falling speed kept at the ground, 0-1

    void Awake() override;
    void OnEnable() override;
    void Update() override;  // watches the renderer for "shown"
    void Burst();

    static void Describe(TypeBuilder<ParticleEmitter>& t);

private:
    enum class Trigger { Enable, Shown, Call };
    Renderer* Watched() const;

    Trigger trigger_ = Trigger::Enable;
    ParticleShape shape_ = ParticleShape::Soft;
    bool wasShown_ = false;
};

}  // namespace holdout
