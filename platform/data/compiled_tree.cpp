/*
 * Turns a compiled tree into dormant World objects in two passes that share a BuildState.
 * BuildTree walks the nodes in order, expanding nested templates in place, and gives objects their
 * options, components and plain values while putting references aside. ResolveReferences then
 * fills those in, when every slot they name has its object. Waking is left to the World, through
 * WakeRoots.
 */
#include "platform/data/compiled_tree.h"

#include <cassert>

namespace holdout::data {

namespace {

void ApplyObjectOptions(const CompiledObject& node, Object& object) {
    if (node.tag) object.SetTag(*node.tag);
    if (node.layer) object.layer = *node.layer;
    if (node.position) object.SetLocalPosition(*node.position);
    if (node.rotation) object.SetLocalRotation(*node.rotation);
    if (node.scale) object.SetLocalScale(*node.scale);
    if (node.active) object.SetActive(*node.active);  // dormant: no hooks run yet
}

void AddComponent(const CompiledComponent& entry, Object& object, size_t base, BuildState& state) {
    Component* component = entry.type->add(object);
    if (!entry.enabled) component->SetEnabled(false);
    for (const ValueSetter& value : entry.values) value.assign(value.field->address(*component));
    // Keeps a pointer into the compiled tree, which must therefore live until ResolveReferences
    // has run.
    for (const ReferenceSetter& reference : entry.references) state.references.push_back({component, &reference, base});
}

Component* ComponentAt(Object* const* objects, TargetSlot target) {
    // The index must have been set: the default -1 would cast to a huge number.
    return objects[target.slot]->Components()[static_cast<size_t>(target.component)].get();
}

void Resolve(const BuildState::PendingReference& pending, Object* const* objects) {
    const ReferenceSetter& setter = *pending.setter;
    const FieldDescription& field = *setter.field;
    void* storage = field.address(*pending.component);
    switch (field.kind) {
        case FieldKind::Object: *static_cast<ObjectRef*>(storage) = objects[setter.targets.front().slot]; break;
        case FieldKind::ObjectList: {
            auto& list = *static_cast<std::vector<ObjectRef>*>(storage);
            list.clear();
            for (TargetSlot target : setter.targets) list.emplace_back(objects[target.slot]);
            break;
        }
        case FieldKind::Component:
        case FieldKind::ComponentList:
            for (TargetSlot target : setter.targets) field.component.assign(storage, ComponentAt(objects, target));
            break;
        case FieldKind::EventList: {
            auto& list = *static_cast<EventList*>(storage);
            list.listeners.clear();
            for (const ListenerTarget& l : setter.listeners) {
                list.listeners.push_back({objects[l.target.slot], l.component, l.operation});
            }
            break;
        }
        default: assert(false && "a value field among the references");
    }
}

}  // namespace

void BuildTree(const CompiledTree& tree, World& world, Object* parent, BuildState& state) {
    size_t base = state.objects.size();
    for (const CompiledObject& node : tree.nodes) {
        // parent counts nodes, not objects, so it goes through that node's slot. If node 1 expands
        // a template of three objects it has slot 1 and node 2 has slot 4; with base 5, node 2's
        // object is objects[9].
        Object* under = node.parent < 0 ? parent : state.objects[base + tree.nodes[node.parent].slot];
        Object* object;
        if (node.source) {
            // The nested call takes the current size as its own base, which equals base +
            // node.slot, so the template's root lands at this entry's slot.
            BuildTree(*node.source, world, under, state);
            object = state.objects[base + node.slot];
            object->SetName(node.name);
        } else {
            assert(state.objects.size() == base + node.slot);
            object = world.CreateDormantObject(node.name, under);
            state.objects.push_back(object);
        }
        // Applied after the expansion, so this entry's options override the template's.
        ApplyObjectOptions(node, *object);
        for (const CompiledComponent& component : node.components) AddComponent(component, *object, base, state);
    }
}

void ResolveReferences(BuildState& state) {
    for (const BuildState::PendingReference& pending : state.references) {
        // Each setter counts slots from its own tree, so its saved base shifts the array to that
        // tree's slot 0.
        Resolve(pending, state.objects.data() + pending.base);
    }
    state.references.clear();
}

void BuildComplete(const CompiledTree& tree, World& world, BuildState& state) {
    state.objects.reserve(state.objects.size() + tree.shape.size());
    BuildTree(tree, world, nullptr, state);
    ResolveReferences(state);
}

}  // namespace holdout::data
