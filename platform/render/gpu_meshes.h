#pragma once

#include <deque>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"

namespace holdout {

class Renderer;
struct Mesh;

// A mesh in the driver's memory: positions, normals and capsule stretch, indexed triangles.
struct GpuMesh {
    unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;

    void Upload(const Mesh& mesh);
    void Release();
    void Draw() const;
};

// A renderer's unit mesh and the size to draw it at. Capsules keep caps as round as they are
// wide: the mesh is sized to the caps' height and its band stretched over the rest.
struct ShapedMesh {
    const GpuMesh* mesh = nullptr;    // null: nothing to draw
    const GpuMesh* coarse = nullptr;  // the same shape in fewer triangles, for what looks small
    glm::vec3 size{0};
    float stretch = 0;
};

// The unit primitives, made once, and each scene's terrains, made on first sight. Needs a
// current context for its whole life.
class GpuMeshes {
public:
    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // The mesh of renderer's shape at its size.
    ShapedMesh MeshFor(const Renderer& renderer);
    // Terrain meshes go with their scene.
    void ForgetTerrains();

private:
    const GpuMesh& Terrain(const Renderer& renderer);

    // Each round shape twice: in its full number of triangles and coarse.
    struct Round {
        GpuMesh fine, coarse;
    };
    GpuMesh box_, wedge_;
    Round sphere_, cylinder_, capsule_, taperedCapsule_, roundedBox_, cone_, dome_;
    struct CachedTerrain {
        SlotId renderer;
        GpuMesh mesh;
    };
    // A deque: the draw list holds references to these meshes while more are added.
    std::deque<CachedTerrain> terrains_;
};

}  // namespace holdout
