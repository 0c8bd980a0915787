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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned int)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, stretch)));
    glBindVertexArray(0);
    indexCount = static_cast<int>(mesh.indices.size());
}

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
    sphere_.Upload(SphereMesh(kRoundSegments, kRoundSegments / 2));
    cylinder_.Upload(CylinderMesh(kRoundSegments));
    capsule_.Upload(CapsuleMesh(kRoundSegments, kRoundSegments / 2));
    coarseSphere_.Upload(SphereMesh(kCoarseRoundSegments, kCoarseRoundSegments / 2));
    coarseCylinder_.Upload(CylinderMesh(kCoarseRoundSegments));
    coarseCapsule_.Upload(CapsuleMesh(kCoarseRoundSegments, kCoarseRoundSegments / 2));
}

GpuMeshes::~GpuMeshes() {
    ForgetTerrains();
    for (GpuMesh* mesh : {&box_, &sphere_, &cylinder_, &capsule_, &coarseSphere_, &coarseCylinder_, &coarseCapsule_}) {
        mesh->Release();
    }
}

void GpuMeshes::ForgetTerrains() {
    for (CachedTerrain& t : terrains_) t.mesh.Release();
    terrains_.clear();
}

ShapedMesh GpuMeshes::MeshFor(const Renderer& renderer) {
    ShapedMesh shaped{&box_, &box_, glm::max(glm::vec3(renderer.size.x, renderer.size.y, renderer.size.z), glm::vec3(0)), 0};
    switch (renderer.Primitive()) {
        case PrimitiveShape::Box:
            break;
        case PrimitiveShape::Sphere:
            shaped.mesh = &sphere_;
            shaped.coarse = &coarseSphere_;
            break;
        case PrimitiveShape::Cylinder:
            shaped.mesh = &cylinder_;
            shaped.coarse = &coarseCylinder_;
            break;
        case PrimitiveShape::Capsule: {
            float capHeight = std::min(shaped.size.y, (shaped.size.x + shaped.size.z) * 0.5f);
            if (capHeight <= 0) return {};
            shaped.stretch = (shaped.size.y - capHeight) * 0.5f / capHeight;
            shaped.size.y = capHeight;
            shaped.mesh = &capsule_;
            shaped.coarse = &coarseCapsule_;
            break;
        }
        case PrimitiveShape::Terrain:
            shaped.mesh = shaped.coarse = &Terrain(renderer);
            break;
    }
    return shaped;
}

const GpuMesh& GpuMeshes::Terrain(const Renderer& renderer) {
    for (const CachedTerrain& t : terrains_) {
        if (t.renderer == renderer.Id()) return t.mesh;
    }
    if (terrains_.size() >= kMaxCachedTerrains) {
        terrains_.front().mesh.Release();
        terrains_.erase(terrains_.begin());
    }
    CachedTerrain added{renderer.Id(), {}};
    added.mesh.Upload(TerrainMesh(renderer.GetObject().GetComponent<TerrainCollider>()));
    terrains_.push_back(added);
    return terrains_.back().mesh;
}

}  // namespace holdout
