#pragma once

#include <vector>

namespace holdout {

class TerrainCollider;

struct MeshVertex {
    float position[3];
    float normal[3];
    // Capsules and tapered capsules only: +1 on the upper cap, -1 on the lower, moved apart by
    // the draw to stretch the capsule to its height without squashing its caps.
    float stretch = 0;
};

// Triangles, three indices each.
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

// A capsule whose lower cap is kTaperedCapsuleBottom as wide as its upper one, the two joined
// by a tapering band; it fills the unit box before stretching, as the capsule does.
constexpr float kTaperedCapsuleBottom = 0.6f;
Mesh TaperedCapsuleMesh(int segments, int rings);
// A box whose edges and corners are rounded with a radius of kRoundedBoxRadius; rounding
// steps the number of quads across each rounded edge.
constexpr float kRoundedBoxRadius = 0.15f;
Mesh RoundedBoxMesh(int rounding);
// A right triangle in y and z, drawn out along x: full height at the back (-z), its slope
// running down to the bottom front edge (+z).
Mesh WedgeMesh();
// Its point at the top, a closed disc for its base.
Mesh ConeMesh(int segments);
// Half an ellipsoid standing on its base, a shell kDomeThickness thick inside, open below.
constexpr float kDomeThickness = 0.06f;
Mesh DomeMesh(int segments, int rings);

// The heightfield over x and z from 0 to 1, heights 0-1 from the collider's samples (flat
// without one), to be scaled by a renderer's size.
Mesh TerrainMesh(const TerrainCollider* heights);

}  // namespace holdout
