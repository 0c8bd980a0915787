#pragma once

#include <vector>

namespace holdout {

class TerrainCollider;

struct MeshVertex {
    float position[3];
    float normal[3];
    // Capsules only: +1 on the upper cap, -1 on the lower, moved apart by the draw to stretch
    // the capsule to its height without squashing its caps.
    float stretch = 0;
};

// Triangles, three indices each, counter-clockwise seen from outside (from above, for a
// terrain) in the right-handed local space: the renderer does not draw their back faces.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned int> indices;
};

// Unit shapes centred on the origin that fill the box from -0.5 to 0.5 on each axis; the draw
// scales them to a renderer's size. Cylinders and capsules stand along y.
Mesh BoxMesh();
Mesh SphereMesh(int segments, int rings);
Mesh CylinderMesh(int segments);
// A sphere cut at its equator, with a band joining the halves; stretch marks the halves.
Mesh CapsuleMesh(int segments, int rings);

// The heightfield over x and z from 0 to 1, heights 0-1 from the collider's samples (flat
// without one), to be scaled by a renderer's size.
Mesh TerrainMesh(const TerrainCollider* heights);

}  // namespace holdout
