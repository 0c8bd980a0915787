#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/draw_list.h"

namespace holdout {

// What an instanced draw reads of each object, as vertex attributes from location 3 on: its
// model matrix (3-6), normal matrix (7-9), linear colour (10), the size its unit mesh is drawn
// at (11), and its capsule stretch, material layer, material repeats per unit and unlit flag
// (12). The shaders that draw batches declare them so.
struct DrawInstance {
    glm::mat4 model;
    glm::vec3 normalMatrix[3];
    glm::vec3 color;
    glm::vec3 meshSize;
    glm::vec4 stretchLayerRepeatsUnlit;
};

// A pass's draws gathered by mesh and winding, each group one instanced draw call: a software
// rasteriser spends far longer setting up a draw than drawing a small one. Needs a current
// context for its whole life.
class InstanceBatches {
public:
    InstanceBatches();
    ~InstanceBatches();
    InstanceBatches(const InstanceBatches&) = delete;
    InstanceBatches& operator=(const InstanceBatches&) = delete;

    // The items that keep passes, each in its mesh (or its shadow mesh), grouped; a group is
    // drawn in the order of its nearest item, items in their order within it.
    void Gather(const std::vector<DrawItem>& items, bool shadowMeshes,
                const std::function<bool(const DrawItem&)>& keep);
    // Every group, with the program in use; front faces only under the caller's culling.
    void Draw();

private:
    struct Group {
        const GpuMesh* mesh;
        bool mirrored;
        std::vector<DrawInstance> instances;
    };
    std::vector<Group> groups_;  // kept, so their lists keep their room from frame to frame
    size_t used_ = 0;            // groups of this gathering
    std::vector<DrawInstance> uploaded_;
    unsigned int buffer_ = 0;
};

}  // namespace holdout
