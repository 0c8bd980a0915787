/*
 * Uploads the primitive shapes once and hands out pointers to them, together with the size and
 * stretch that fit a renderer. Terrain meshes are built when first asked for and cached by
 * renderer id until evicted or forgotten. GpuMesh holds bare GL names and has no destructor, so
 * copies share the same buffers and GpuMeshes must release each mesh exactly once.
 */
#include "platform/render/gpu_meshes.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>

#include "platform/core/object.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/meshes.h"
#include "platform/view/renderer.h"

namespace holdout {

namespace {

constexpr size_t kMaxCachedTerrains = 16;
// Around a sphere, capsule or cylinder: few enough triangles for a software rasteriser, whose
// vertex work runs on one thread, to draw dozens of figures built from them.
constexpr int kRoundSegments = 16;
// Used for shadows and for shapes that look small, where CollectDraws picks the coarse mesh.
constexpr int kCoarseRoundSegments = 8;

}  // namespace

void GpuMesh::Upload(const Mesh& mesh) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while that array is bound. Draw
    // then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned int)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the cast
    // from a number.
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, stretch)));
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
    // here.
    glBindVertexArray(0);
    indexCount = static_cast<int>(mesh.indices.size());
}

// Resetting the names to 0 makes a second call harmless, since GL ignores deletes of 0. Other
// copies of this mesh keep the stale names.
void GpuMesh::Release() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    *this = {};
}

void GpuMesh::Draw() const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

GpuMeshes::GpuMeshes() {
    box_.Upload(BoxMesh());
    wedge_.Upload(WedgeMesh());
    auto round = [](Round& shape, const Mesh& fine, const Mesh& coarse) {
        shape.fine.Upload(fine);
        shape.coarse.Upload(coarse);
    };
    round(sphere_, SphereMesh(kRoundSegments, kRoundSegments / 2),
          SphereMesh(kCoarseRoundSegments, kCoarseRoundSegments / 2));
    round(cylinder_, CylinderMesh(kRoundSegments), CylinderMesh(kCoarseRoundSegments));
    round(capsule_, CapsuleMesh(kRoundSegments, kRoundSegments / 2),
          CapsuleMesh(kCoarseRoundSegments, kCoarseRoundSegments / 2));
    // Limbs are many and thin: fewer sides serve them.
    round(taperedCapsule_, TaperedCapsuleMesh(12, 6),
          TaperedCapsuleMesh(kCoarseRoundSegments, kCoarseRoundSegments / 2));
    round(roundedBox_, RoundedBoxMesh(2), RoundedBoxMesh(1));
    round(cone_, ConeMesh(kRoundSegments), ConeMesh(kCoarseRoundSegments));
    round(dome_, DomeMesh(kRoundSegments, 6), DomeMesh(kCoarseRoundSegments, 3));
}

GpuMeshes::~GpuMeshes() {
    ForgetTerrains();
    box_.Release();
    wedge_.Release();
    for (Round* shape : {&sphere_, &cylinder_, &capsule_, &taperedCapsule_, &roundedBox_, &cone_, &dome_}) {
        shape->fine.Release();
        shape->coarse.Release();
    }
}

void GpuMeshes::ForgetTerrains() {
    for (CachedTerrain& t : terrains_) t.mesh.Release();
    terrains_.clear();
}

ShapedMesh GpuMeshes::MeshFor(const Renderer& renderer) {
    // Starts as the box, which the Box case leaves as it is. Negative sizes become 0, so a
    // renderer's size cannot mirror its mesh.
    ShapedMesh shaped{&box_, &box_,
                      glm::max(glm::vec3(renderer.size.x, renderer.size.y, renderer.size.z), glm::vec3(0)), 0};
    auto use = [&](Round& shape) {
        shaped.mesh = &shape.fine;
        shaped.coarse = &shape.coarse;
    };
    switch (renderer.Primitive()) {
        case PrimitiveShape::Box: break;
        case PrimitiveShape::Sphere: use(sphere_); break;
        case PrimitiveShape::Cylinder: use(cylinder_); break;
        case PrimitiveShape::Capsule:
        case PrimitiveShape::TaperedCapsule: {
            // The two caps together are as tall as the mean width, or as the whole capsule if that
            // is less. For size 1 x 4 x 1 the cap height is 1 and the stretch (4 - 1) * 0.5 / 1 =
            // 1.5: each cap moves 1.5 mesh heights outwards, so the unit mesh spans 1 + 2 * 1.5 =
            // 4 again. A capsule of 2 x 1 x 2 gets stretch 0 and flattened caps.
            float capHeight = std::min(shaped.size.y, (shaped.size.x + shaped.size.z) * 0.5f);
            // Without height or width there is no capsule, and the division below would be by
            // zero. The null mesh makes CollectDraws skip the renderer.
            if (capHeight <= 0) return {};
            shaped.stretch = (shaped.size.y - capHeight) * 0.5f / capHeight;
            shaped.size.y = capHeight;
            use(renderer.Primitive() == PrimitiveShape::Capsule ? capsule_ : taperedCapsule_);
            break;
        }
        case PrimitiveShape::RoundedBox: use(roundedBox_); break;
        case PrimitiveShape::Wedge: shaped.mesh = shaped.coarse = &wedge_; break;
        case PrimitiveShape::Cone: use(cone_); break;
        case PrimitiveShape::Dome: use(dome_); break;
        case PrimitiveShape::Terrain: shaped.mesh = shaped.coarse = &Terrain(renderer); break;
    }
    return shaped;
}

// Finds the mesh by renderer id alone, so a change to the collider's terrain after the first call
// does not show while the cached mesh lasts.
const GpuMesh& GpuMeshes::Terrain(const Renderer& renderer) {
    for (const CachedTerrain& t : terrains_) {
        if (t.renderer == renderer.Id()) return t.mesh;
    }
    if (terrains_.size() >= kMaxCachedTerrains) {
        terrains_.front().mesh.Release();
        terrains_.pop_front();
    }
    CachedTerrain added{renderer.Id(), {}};
    added.mesh.Upload(TerrainMesh(renderer.GetObject().GetComponent<TerrainCollider>()));
    // Copies only the GL names. The local's end frees nothing, which leaves the cached entry as
    // the owner.
    terrains_.push_back(added);
    return terrains_.back().mesh;
}

}  // namespace holdout
