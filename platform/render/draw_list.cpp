#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/world.h"
#include "platform/render/colour_values.h"
#include "platform/render/gpu_meshes.h"
#include "platform/view/light.h"
#include "platform/view/renderer.h"

namespace holdout {

namespace {

// Seen across less than this (radians), a round shape is drawn in its coarse mesh: its facets
// are then a few pixels long.
constexpr float kFineMeshAngle = 0.1f;
// Seen across less than this, about a pixel of the usual view, a renderer is not drawn at all.
constexpr float kSmallestAngle = 0.0015f;
// Across less than this (units), a renderer casts no shadow: it would fall within a texel or
// two of the shadow map.
constexpr float kSmallestCaster = 0.12f;

// The object's full transform, as TransformPoint moves points, so a hierarchy with scale
// comes out exactly.
glm::mat4 ObjectMatrix(const Object& object) {
    Quat rotation = object.Rotation();
    Vec3 scale = object.LossyScale();
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(ToGlm(rotation * Vec3::Right()) * scale.x, 0);
    m[1] = glm::vec4(ToGlm(rotation * Vec3::Up()) * scale.y, 0);
    m[2] = glm::vec4(ToGlm(rotation * Vec3::Forward()) * scale.z, 0);
    m[3] = glm::vec4(ToGlm(object.Position()), 1);
    return m;
}

// The renderer's object transform, moved to its centre (terrains are placed by their
// corner) and scaled to size.
glm::mat4 ModelMatrix(const Renderer& renderer, glm::vec3 size) {
    glm::mat4 model = ObjectMatrix(renderer.GetObject());
    if (renderer.Primitive() != PrimitiveShape::Terrain) model = glm::translate(model, ToGlm(renderer.center));
    return glm::scale(model, size);
}

// The world box of the unit mesh's local box from low to high under model.
void WorldBox(const glm::mat4& model, glm::vec3 low, glm::vec3 high, DrawItem& item) {
    glm::vec3 centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1));
    glm::vec3 half = (high - low) * 0.5f;
    glm::vec3 extent = glm::abs(glm::vec3(model[0])) * half.x + glm::abs(glm::vec3(model[1])) * half.y +
                       glm::abs(glm::vec3(model[2])) * half.z;
    item.low = centre - extent;
    item.high = centre + extent;
}

float DistanceToBox(glm::vec3 p, glm::vec3 low, glm::vec3 high) { return glm::length(p - glm::clamp(p, low, high)); }

void CollectLights(const World& world, glm::vec3 eye, std::vector<PointLight>& lights) {
    for (const Light* light : world.FindAll<Light>()) {
        if (!light->Shining()) continue;
        lights.push_back({ToGlm(light->GetObject().Position()), Linear(light->color) * light->intensity, light->range});
    }
    auto nearer = [&](const PointLight& a, const PointLight& b) {
        return glm::length(a.position - eye) < glm::length(b.position - eye);
    };
    if (lights.size() > kMaxPointLights) {
        std::partial_sort(lights.begin(), lights.begin() + kMaxPointLights, lights.end(), nearer);
        lights.resize(kMaxPointLights);
    }
}

}  // namespace

void CollectDraws(const World& world, glm::vec3 eye, GpuMeshes& meshes, MaterialTextures& materials, DrawList& list) {
    list.scene.clear();
    list.held.clear();
    list.lights.clear();
    for (const Renderer* renderer : world.FindAll<Renderer>()) {
        ShapedMesh shaped = meshes.MeshFor(*renderer);
        if (!shaped.mesh) continue;
        DrawItem item;
        item.renderer = renderer->Id();
        item.model = ModelMatrix(*renderer, shaped.size);
        glm::mat3 linear(item.model);
        const float determinant = glm::determinant(linear);
        if (std::abs(determinant) < 1e-12f) continue;  // flat: nothing to see
        item.mirrored = determinant < 0;
        item.shadowMesh = shaped.coarse;
        item.stretch = shaped.stretch;
        item.normalMatrix = glm::transpose(glm::inverse(linear));
        item.meshSize = shaped.size;
        item.color = Linear(renderer->color);
        item.material = materials.Find(renderer->material);
        item.unlit = renderer->unlit;
        bool terrain = renderer->Primitive() == PrimitiveShape::Terrain;
        item.castsShadow = !renderer->unlit && !renderer->drawOver && !terrain;
        if (terrain) {
            WorldBox(item.model, glm::vec3(0), glm::vec3(1), item);
        } else {
            glm::vec3 half(0.5f, 0.5f + shaped.stretch, 0.5f);
            WorldBox(item.model, -half, half, item);
        }
        // Terrains go last: they lie behind what stands on them, however near their box.
        item.distance = terrain ? std::numeric_limits<float>::max() : DistanceToBox(eye, item.low, item.high);
        const float across = glm::length(item.high - item.low);
        if (!terrain && across < kSmallestAngle * item.distance) continue;
        item.mesh = across > kFineMeshAngle * item.distance ? shaped.mesh : shaped.coarse;
        item.castsShadow = item.castsShadow && across >= kSmallestCaster;
        (renderer->drawOver ? list.held : list.scene).push_back(item);
    }
    // Nearest first, so that what stands behind fails the depth test before it is shaded.
    std::sort(list.scene.begin(), list.scene.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    CollectLights(world, eye, list.lights);
}

}  // namespace holdout
