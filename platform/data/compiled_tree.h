#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::data {

// A scene or template checked and converted at load, so that building it touches no JSON and
// cannot fail. Objects are numbered by slot: their place in build order, template expansions
// included. References were resolved from paths to slots at load.

// Where a reference points: the object at slot and, for a component reference, the index of
// the component among that object's components.
struct TargetSlot {
    uint32_t slot = 0;
    int32_t component = -1;
};

struct ListenerTarget {
    TargetSlot target;
    std::string component;  // type name
    std::string operation;
};

// A configured value converted at load; writes it into the field's storage.
struct ValueSetter {
    const FieldDescription* field = nullptr;
    std::function<void(void* storage)> assign;
};

// A field naming objects of the tree; set once the whole tree exists.
struct ReferenceSetter {
    const FieldDescription* field = nullptr;
    std::vector<TargetSlot> targets;        // Object, Component and their lists
    std::vector<ListenerTarget> listeners;  // EventList
};

struct CompiledComponent {
    const TypeDescription* type = nullptr;
    bool enabled = true;
    std::vector<ValueSetter> values;
    std::vector<ReferenceSetter> references;
};

struct CompiledTree;

// One object entry. Unset options keep the default, or the template's value.
struct CompiledObject {
    std::string name;
    int parent = -1;                             // index in CompiledTree::nodes; -1 for a root of the tree
    uint32_t slot = 0;                           // of this entry's object (a template expansion's root)
    std::shared_ptr<const CompiledTree> source;  // the template it is built from, if any
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    std::vector<CompiledComponent> components;  // added after the template's
};

// What paths resolve against at load: every object the tree builds, by slot.
struct ShapeObject {
    std::string name;
    int parent = -1;                                 // slot, -1 for a root
    std::vector<const TypeDescription*> components;  // in the order they are added
};

struct CompiledTree {
    std::vector<CompiledObject> nodes;  // parents before children
    std::vector<ShapeObject> shape;
    // False when a check went on past a problem in it, or in a template it is built from: what
    // was left out may leave it inconsistent, so it is never built.
    bool complete = true;
};

// Objects built so far and the references waiting for the whole tree.
struct BuildState {
    struct PendingReference {
        Component* component;
        const ReferenceSetter* setter;
        size_t base;  // index in objects of the slot 0 the setter counts from
    };
    std::vector<Object*> objects;
    std::vector<PendingReference> references;
};

// Creates the tree's objects, unwoken, under parent (as roots when null), with their
// components and values. References wait in state for ResolveReferences.
void BuildTree(const CompiledTree& tree, World& world, Object* parent, BuildState& state);
void ResolveReferences(BuildState& state);

// Builds and resolves the whole tree; its objects in slot order.
void BuildComplete(const CompiledTree& tree, World& world, BuildState& state);

}  // namespace holdout::data
