#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/handle.h"
#include "platform/render/material_textures.h"

namespace holdout {

class World;
class GpuMeshes;
struct GpuMesh;

// One renderer as this frame draws it.
struct DrawItem {
    SlotId renderer;
    const GpuMesh* mesh = nullptr;        // in as many triangles as its size on screen needs
    const GpuMesh* shadowMesh = nullptr;  // in few
    float stretch = 0;                    // capsules: how far the caps move apart, in mesh heights
    glm::mat4 model{1};
    glm::mat3 normalMatrix{1};
    glm::vec3 meshSize{1};  // units the unit mesh is scaled to, which the material repeats over
    glm::vec3 color{1};     // linear
    MaterialLook material;
    bool unlit = false;
    bool castsShadow = false;
    bool mirrored = false;      // its transform turns the mesh inside out: its front faces wind the other way
    glm::vec3 low{0}, high{0};  // the world box around it
    float distance = 0;         // of its box from the eye, units; terrains the greatest
};

// A point light as this frame shines it.
struct PointLight {
    glm::vec3 position{0};
    glm::vec3 color{0};  // linear, times its intensity
    float range = 1;     // units
};

inline constexpr size_t kMaxPointLights = 4;

// What a frame draws, gathered once for every pass.
struct DrawList {
    std::vector<DrawItem> scene;     // nearest first, terrains last
    std::vector<DrawItem> held;      // drawn over the scene
    std::vector<PointLight> lights;  // those nearest the eye, at most kMaxPointLights
};

// The world's live renderers and shining lights, seen from eye, into list (emptied first).
// Flat renderers, and those too small or far to cover a pixel, are left out; terrains, unlit
// and very small renderers cast no shadow, nor does what is drawn over the scene.
void CollectDraws(const World& world, glm::vec3 eye, GpuMeshes& meshes, MaterialTextures& materials, DrawList& list);

}  // namespace holdout
