/*
 * Turns parsed scene and template JSON into a CompiledTree. A TreeCompiler serves one tree:
 * AddObject walks the entries parent first, filling nodes with one item per entry and shape with
 * one item per object to be built, template contents included, and queues the paths that
 * references name. Finish has to come after the last AddObject, because a path may lead to an
 * object further down the file. Steps run under Recover let checking list a problem and go on.
 */
#include "platform/data/tree_compiler.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/printable.h"
#include "platform/data/field_compiler.h"
#include "platform/data/json_values.h"
#include "platform/data/near_names.h"
#include "platform/data/plain_name.h"
#include "platform/data/template_library.h"
#include "platform/data/type_probe.h"

namespace holdout::data {

namespace {

using nlohmann::json;

// Serves both the unknown-key check and its spelling suggestions. A new key has to be added here,
// to the message in AddObject and to the code that reads it.
const std::vector<std::string> kObjectKeys = {"name",     "tag",   "layer",    "active",     "position",
                                              "rotation", "scale", "template", "components", "children"};
constexpr int kMaxLayer = 31;

// Builds one tree from object entries, then resolves the paths its references name.
class TreeCompiler {
public:
    // failuresAtStart_ is filled through Failures(), which reads context_, so context_ must stay
    // declared before it.
    TreeCompiler(CompileContext& context, bool isTemplate)
        : context_(context), isTemplate_(isTemplate), failuresAtStart_(Failures()) {}

    void AddObject(const json& entry, const Place& at, int parentNode, int parentSlot);
    std::shared_ptr<const CompiledTree> Finish();

private:
    struct PendingPath {
        PathRequest request;
        // Indices, not pointers: the request is queued before its node has joined the tree, and
        // the vectors on the way to the reference go on growing.
        size_t node, component, reference;
    };

    void ReadOptions(const json& entry, const Place& at, CompiledObject& node);
    CompiledComponent ReadComponent(const json& entry, const Place& at, size_t nodeIndex, size_t componentIndex);
    void ReadComponentField(CompiledComponent& component, const std::string& name, const std::string& key,
                            const json& value, const Place& place, size_t nodeIndex, size_t componentIndex);
    std::optional<uint32_t> FindPath(const std::string& path, const Place& at) const;
    void ResolvePath(const PendingPath& pending);
    size_t Failures() const { return context_.problems ? context_.problems->failures : 0; }

    CompileContext& context_;
    bool isTemplate_;
    size_t failuresAtStart_;
    std::shared_ptr<CompiledTree> tree_ = std::make_shared<CompiledTree>();
    std::vector<PendingPath> pending_;
    std::vector<int> depths_;            // per shape object: 0 for a root
    std::vector<uint32_t> brokenSlots_;  // while checking: objects whose template was not built
};

// Deeper trees are refused: the engine walks hierarchies recursively.
constexpr int kMaxObjectDepth = 64;
// Larger trees are refused: templates built from templates multiply, so a few small files could
// otherwise ask for more objects than memory holds.
constexpr size_t kMaxTreeObjects = 100000;

// The names worth suggesting for a misspelt field. "enabled" is added by hand because
// ReadComponentField handles it without a field description; working fields are left out because
// content may not set them.
std::vector<std::string> ConfiguredFields(const TypeDescription& type) {
    std::vector<std::string> names{"enabled"};
    for (const FieldDescription& field : type.fields) {
        if (field.role == FieldRole::Configured) names.push_back(field.name);
    }
    return names;
}

// Null means the key is absent; a key written with a JSON null still gives a pointer, to that
// null. The pointer leads into entry and lasts no longer than it.
const json* Member(const json& entry, const char* key) {
    auto found = entry.find(key);
    return found == entry.end() ? nullptr : &*found;
}

// parentNode indexes nodes and parentSlot indexes shape, both -1 for a root. They drift apart once
// a template is used: if the first object's template builds 3 objects, its first child becomes
// node 1 but slot 3. The name is read before anything is appended, so an entry without a usable
// name adds nothing to the tree.
void TreeCompiler::AddObject(const json& entry, const Place& at, int parentNode, int parentSlot) {
    if (!entry.is_object()) at.Fail(R"(expected an object {"name": ...})");
    for (const auto& [key, unused] : entry.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            // Structured bindings are captured by name: clang 14 does not capture them implicitly.
            Recover(context_.problems, [&, &key = key] {
                at.Key(key).Fail(
                    "unknown key; an object has name, tag, layer, active, position, rotation, scale, template, "
                    "components and children" +
                    DidYouMean(key, kObjectKeys));
            });
        }
    }
    static const json missing;
    const json* name = Member(entry, "name");
    CompiledObject node;
    node.name = ReadString(name ? *name : missing, at.Key("name"));
    node.parent = parentNode;
    node.slot = static_cast<uint32_t>(tree_->shape.size());
    std::vector<ShapeObject>& shape = tree_->shape;
    const json* source = Member(entry, "template");
    // When this fails during checking, source goes back to null and the object gets one bare slot
    // below, so its own components and children are still checked.
    if (source && !Recover(context_.problems, [&] {
            Place place = at.Key("template");
            const std::string& templateName = ReadString(*source, place, "a template name");
            RequirePlainName(templateName, "template", place);
            node.source = context_.templates.Contained(templateName, place);
        })) {
        // Checking goes on without what the template would have built; paths into it say nothing.
        source = nullptr;
        brokenSlots_.push_back(node.slot);
    }
    if (source) {
        // Template slots count from 0 and are shifted to start at node.slot. With node.slot 5, the
        // template's root lands in slot 5 under parentSlot, and a child whose parent was 0 gets
        // parent 5.
        for (const ShapeObject& object : node.source->shape) {
            shape.push_back(object);
            ShapeObject& copy = shape.back();
            copy.parent = copy.parent < 0 ? parentSlot : copy.parent + static_cast<int>(node.slot);
        }
        shape[node.slot].name = node.name;
    } else {
        shape.push_back({node.name, parentSlot, {}});
    }
    if (shape.size() > kMaxTreeObjects) {
        at.Fail(std::string("the ") + (isTemplate_ ? "template" : "scene") + " would build more than " +
                std::to_string(kMaxTreeObjects) + " objects");
    }
    // Starts where the last call stopped, so it also covers the slots a template added. A parent
    // comes before its children in shape, so its depth is already known. Roots have depth 0 and
    // depth 63 still passes, which makes 64 levels.
    for (size_t i = depths_.size(); i < shape.size(); ++i) {
        depths_.push_back(shape[i].parent < 0 ? 0 : depths_[static_cast<size_t>(shape[i].parent)] + 1);
        if (depths_.back() >= kMaxObjectDepth) {
            at.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
    }
    ReadOptions(entry, at, node);

    // Fixed before the node is stored because ReadComponent queues paths with it. Nothing else may
    // be appended to nodes before the push_back below, or those paths would point at the wrong
    // node.
    size_t nodeIndex = tree_->nodes.size();
    if (const json* components = Member(entry, "components")) {
        Place place = at.Key("components");
        if (!components->is_array()) place.Fail("expected a list of components");
        for (size_t i = 0; i < components->size(); ++i) {
            // A component that cannot be read is left out while checking, so its object's
            // other components keep their places.
            Recover(context_.problems, [&] {
                CompiledComponent component = ReadComponent((*components)[i], place.Index(i), nodeIndex,
                                                            node.components.size());
                node.components.push_back(std::move(component));
                // Follows any components the template's root brought, so positions in this list
                // count those first: after a template root with 2, the entry's first component has
                // index 2.
                shape[node.slot].components.push_back(node.components.back().type);
            });
        }
    }
    uint32_t slot = node.slot;
    tree_->nodes.push_back(std::move(node));

    if (const json* children = Member(entry, "children")) {
        Place place = at.Key("children");
        if (!children->is_array()) place.Fail("expected a list of objects");
        for (size_t i = 0; i < children->size(); ++i) {
            Recover(context_.problems, [&] {
                AddObject((*children)[i], place.Index(i), static_cast<int>(nodeIndex), static_cast<int>(slot));
            });
        }
    }
}

// An absent key leaves its member as CompiledObject set it up. There is no Recover in here, so a
// bad value also ends the AddObject call that asked.
void TreeCompiler::ReadOptions(const json& entry, const Place& at, CompiledObject& node) {
    if (const json* tag = Member(entry, "tag")) node.tag = ReadString(*tag, at.Key("tag"));
    if (const json* layer = Member(entry, "layer")) {
        node.layer = ReadIntInRange(*layer, at.Key("layer"), "a layer", 0, kMaxLayer);
    }
    if (const json* active = Member(entry, "active")) node.active = ReadBool(*active, at.Key("active"));
    if (const json* position = Member(entry, "position")) node.position = ReadVec3(*position, at.Key("position"));
    if (const json* rotation = Member(entry, "rotation")) {
        node.rotation = ReadEulerRotation(*rotation, at.Key("rotation"));
    }
    if (const json* scale = Member(entry, "scale")) node.scale = ReadVec3(*scale, at.Key("scale"));
}

// The type is resolved before the loop because fields are looked up on it, and json objects
// iterate in key order, where "enabled" comes before "type". A bad type fails before any path is
// queued, and while checking a bad field is caught on its own, so a queued path never refers to a
// component that was left out.
CompiledComponent TreeCompiler::ReadComponent(const json& entry, const Place& at, size_t nodeIndex,
                                              size_t componentIndex) {
    if (!entry.is_object()) at.Fail(R"(expected a component {"type": ...})");
    static const json missing;
    const json* typeName = Member(entry, "type");
    Place typePlace = at.Key("type");
    const std::string& name = ReadString(typeName ? *typeName : missing, typePlace, "a component type name");
    CompiledComponent component;
    component.type = context_.types.Find(name);
    if (!component.type) {
        typePlace.Fail("unknown component type '" + Printable(name) + "'" + DidYouMean(name, context_.types.Names()));
    }
    // Types without add must not get into shape: TypeProbe::Accepts calls add on the types listed
    // there without testing it.
    if (!component.type->add) typePlace.Fail("component type '" + Printable(name) + "' cannot be added to an object");

    for (const auto& [key, value] : entry.items()) {
        Place place = at.Key(key);
        if (key == "type") continue;
        Recover(context_.problems, [&, &key = key, &value = value] {
            ReadComponentField(component, name, key, value, place, nodeIndex, componentIndex);
        });
    }
    return component;
}

void TreeCompiler::ReadComponentField(CompiledComponent& component, const std::string& name, const std::string& key,
                                      const json& value, const Place& place, size_t nodeIndex, size_t componentIndex) {
    if (key == "enabled") {
        component.enabled = ReadBool(value, place);
        return;
    }
    const FieldDescription* field = component.type->FindField(key);
    if (!field) {
        place.Fail("no field '" + Printable(key) + "' on " + name + DidYouMean(key, ConfiguredFields(*component.type)));
    }
    if (field->role == FieldRole::Working) place.Fail("'" + Printable(key) + "' is a working field of " + name);
    CompiledField compiled = CompileField(*field, value, place, context_);
    if (compiled.value) component.values.push_back(std::move(*compiled.value));
    if (compiled.reference) {
        // Taken before the push, so it is the index the setter is about to get. One reference may
        // need several paths, and each request carries its own index within that setter.
        size_t reference = component.references.size();
        component.references.push_back(std::move(*compiled.reference));
        for (PathRequest& request : compiled.paths) {
            pending_.push_back({std::move(request), nodeIndex, componentIndex, reference});
        }
    }
}

// Walks the path one name at a time, each step looking among the children of the last match. In a
// scene "Crate/Lid" first finds Crate with parent -1, say in slot 3, then Lid with parent 3. A
// template starts at slot 0 instead, so its paths leave out the root's name.
std::optional<uint32_t> TreeCompiler::FindPath(const std::string& path, const Place& at) const {
    int current = -1;
    if (isTemplate_) {
        if (path == ".") return 0;
        current = 0;
    }
    const std::vector<ShapeObject>& shape = tree_->shape;
    std::string_view rest = path;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // An empty path, a doubled slash and a trailing slash all end here as not found.
        if (segment.empty()) return std::nullopt;
        int found = -1;
        // The scan runs on past the first match to catch twins: siblings may share a name as long
        // as no path has to pick between them.
        for (size_t slot = 0; slot < shape.size(); ++slot) {
            if (shape[slot].parent != current || shape[slot].name != segment) continue;
            if (found >= 0) at.Fail("'" + Printable(path) + "' matches more than one object");
            found = static_cast<int>(slot);
        }
        if (found < 0) {
            bool throughBroken = current >= 0 && std::find(brokenSlots_.begin(), brokenSlots_.end(),
                                                           static_cast<uint32_t>(current)) != brokenSlots_.end();
            if (throughBroken) throw ContentError{{}, true};  // its template's problem is listed
            return std::nullopt;
        }
        current = found;
        if (slash == std::string_view::npos) return static_cast<uint32_t>(current);
        rest.remove_prefix(slash + 1);
    }
}

// Fills one target from one path. A listener has to carry exactly the requested type, compared by
// pointer; a component request takes the first component the probe accepts; with neither, the
// object's slot is the whole answer.
void TreeCompiler::ResolvePath(const PendingPath& pending) {
    const PathRequest& request = pending.request;
    std::optional<uint32_t> slot = FindPath(request.path, request.at);
    if (!slot) {
        request.at.Fail("no object '" + Printable(request.path) + "' in the " + (isTemplate_ ? "template" : "scene"));
    }
    const std::vector<const TypeDescription*>& carried = tree_->shape[*slot].components;
    ReferenceSetter& setter = tree_->nodes[pending.node].components[pending.component].references[pending.reference];
    if (request.listenerType) {
        bool carries = std::find(carried.begin(), carried.end(), request.listenerType) != carried.end();
        if (!carries) request.at.Fail("object '" + Printable(request.path) + "' has no " + request.listenerType->name);
        setter.listeners[request.index].target.slot = *slot;
        return;
    }
    TargetSlot& target = setter.targets[request.index];
    target.slot = *slot;
    if (!request.component) return;
    for (size_t i = 0; i < carried.size(); ++i) {
        if (context_.probe.Accepts(*request.component, *carried[i])) {
            target.component = static_cast<int32_t>(i);
            return;
        }
    }
    request.at.Fail("object '" + Printable(request.path) + "' has no " + request.component->typeName);
}

std::shared_ptr<const CompiledTree> TreeCompiler::Finish() {
    for (const PendingPath& pending : pending_) {
        Recover(context_.problems, [&] { ResolvePath(pending); });
    }
    pending_.clear();
    // Compares with the count at construction because the problem list may already hold earlier
    // failures. Without a list both counts are zero, and complete depends on the templates alone.
    tree_->complete = Failures() == failuresAtStart_ &&
                      std::all_of(tree_->nodes.begin(), tree_->nodes.end(),
                                  [](const CompiledObject& node) { return !node.source || node.source->complete; });
    return tree_;
}

}  // namespace

// The top-level checks are not under Recover, so a wrong key or a missing list ends the compile
// even while checking. Each root object then has its own Recover, and the two -1 arguments mark it
// as having no parent.
std::shared_ptr<const CompiledTree> CompileScene(const json& file, const Place& top, CompileContext& context) {
    if (!file.is_object()) top.Fail(R"(expected an object {"objects": [...]})");
    for (const auto& [key, unused] : file.items()) {
        if (key != "objects") top.Key(key).Fail("unknown key; a scene has only objects");
    }
    Place place = top.Key("objects");
    const json* objects = Member(file, "objects");
    if (!objects || !objects->is_array()) place.Fail("expected a list of objects");
    TreeCompiler compiler(context, false);
    for (size_t i = 0; i < objects->size(); ++i) {
        Recover(context.problems, [&] { compiler.AddObject((*objects)[i], place.Index(i), -1, -1); });
    }
    return compiler.Finish();
}

// The single root is not under Recover: if it cannot be added there is no slot 0 for paths to
// start from, and the failure goes to the caller.
std::shared_ptr<const CompiledTree> CompileTemplate(const json& file, const Place& top, CompileContext& context) {
    TreeCompiler compiler(context, true);
    compiler.AddObject(file, top, -1, -1);
    return compiler.Finish();
}

}  // namespace holdout::data
