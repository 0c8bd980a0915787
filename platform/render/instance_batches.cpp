/*
 * Packs many objects into few instanced draw calls. Gather sorts the kept items into groups that
 * share a mesh and a winding, and Draw lays those groups end to end in one buffer, then issues one
 * call per group. Draw leaves the groups as they are, so they last until the next Gather. A group
 * holds a bare pointer to its mesh, which therefore has to outlive the Draw.
 */
#include "platform/render/instance_batches.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/gpu_meshes.h"

namespace holdout {

namespace {

// Locations 0 to 2 are the mesh's own position, normal and stretch in the lit shader.
constexpr GLuint kFirstLocation = 3;

DrawInstance InstanceOf(const DrawItem& item) {
    DrawInstance instance;
    instance.model = item.model;
    for (int column = 0; column < 3; ++column) instance.normalMatrix[column] = item.normalMatrix[column];
    instance.color = item.color;
    instance.meshSize = item.meshSize;
    instance.stretchLayerRepeatsUnlit = {item.stretch, item.material.layer, item.material.repeatsPerUnit,
                                         item.unlit ? 1.0f : 0.0f};
    return instance;
}

// Points the instance attributes of the bound vertex array at the instances from first on.
void PointInstanceAttributes(size_t first) {
    // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(first * sizeof(DrawInstance) + offset); };
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // A matrix attribute takes one location per column, and locations are handed out in table
    // order, so reordering these rows would feed the shader the wrong values.
    const Attribute attributes[] = {
        {4, offsetof(DrawInstance, model)},
        {4, offsetof(DrawInstance, model) + sizeof(glm::vec4)},
        {4, offsetof(DrawInstance, model) + 2 * sizeof(glm::vec4)},
        {4, offsetof(DrawInstance, model) + 3 * sizeof(glm::vec4)},
        {3, offsetof(DrawInstance, normalMatrix)},
        {3, offsetof(DrawInstance, normalMatrix) + sizeof(glm::vec3)},
        {3, offsetof(DrawInstance, normalMatrix) + 2 * sizeof(glm::vec3)},
        {3, offsetof(DrawInstance, color)},
        {3, offsetof(DrawInstance, meshSize)},
        {4, offsetof(DrawInstance, stretchLayerRepeatsUnlit)},
    };
    GLuint location = kFirstLocation;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.size, GL_FLOAT, GL_FALSE, stride, at(a.offset));
        // Moves on once per instance; at the default of 0 the attribute would move on with each
        // vertex.
        glVertexAttribDivisor(location, 1);
        ++location;
    }
}

}  // namespace

InstanceBatches::InstanceBatches() { glGenBuffers(1, &buffer_); }

InstanceBatches::~InstanceBatches() { glDeleteBuffers(1, &buffer_); }

void InstanceBatches::Gather(const std::vector<DrawItem>& items, bool shadowMeshes,
                             const std::function<bool(const DrawItem&)>& keep) {
    // Groups past used_ were emptied by an earlier call, so clearing the used ones is enough.
    // Their lists keep their capacity.
    for (size_t g = 0; g < used_; ++g) groups_[g].instances.clear();
    used_ = 0;
    for (const DrawItem& item : items) {
        if (!keep(item)) continue;
        const GpuMesh* mesh = shadowMeshes ? item.shadowMesh : item.mesh;
        // A linear search. An item that matches no group opens the next one, which is why the
        // groups follow the order of their first items.
        size_t g = 0;
        while (g < used_ && (groups_[g].mesh != mesh || groups_[g].mirrored != item.mirrored)) ++g;
        if (g == used_) {
            // Reuses a group left from an earlier gathering before growing the list.
            if (used_ == groups_.size()) groups_.push_back({});
            groups_[g].mesh = mesh;
            groups_[g].mirrored = item.mirrored;
            ++used_;
        }
        groups_[g].instances.push_back(InstanceOf(item));
    }
}

void InstanceBatches::Draw() {
    uploaded_.clear();
    for (size_t g = 0; g < used_; ++g) {
        uploaded_.insert(uploaded_.end(), groups_[g].instances.begin(), groups_[g].instances.end());
    }
    if (uploaded_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole contents, so each Draw stands alone.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded_.size() * sizeof(DrawInstance)), uploaded_.data(),
                 GL_STREAM_DRAW);
    size_t first = 0;
    for (size_t g = 0; g < used_; ++g) {
        const Group& group = groups_[g];
        glBindVertexArray(group.mesh->vertexArray);
        // The pointers are stored in the mesh's vertex array, which a mirrored group or another
        // pass may also use, so they are set again before each draw.
        PointInstanceAttributes(first);
        // The left-handed view turns the meshes' counter-clockwise front faces clockwise on screen.
        glFrontFace(group.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.instances.size()));
        // Instances lie in group order: after groups of 3 and 2, the third group starts at
        // instance 5.
        first += group.instances.size();
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace holdout
