/*
 * Turns one JSON value into a CompiledField, choosing the reader by the field's kind. Plain values
 * and templates become a setter that writes into the field's storage later; objects, components
 * and listeners become empty reference slots plus the paths still to be resolved, since the tree's
 * objects are not known yet. A value of the wrong form throws through Place::Fail, while a number
 * outside its range is only noted in the context and still used. Names are checked against the
 * context's known names and templates are looked up in its library.
 */
#include "platform/data/field_compiler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/clip_entry.h"
#include "platform/core/printable.h"
#include "platform/data/json_values.h"
#include "platform/data/near_names.h"
#include "platform/data/plain_name.h"
#include "platform/data/template_library.h"
#include "platform/data/tree_compiler.h"

namespace holdout::data {

namespace {

using nlohmann::json;

// The cast is unchecked, so T must be exactly the type the field stores for its kind. The setter
// owns its value and copies it out on each run, so it can fill the same field of many objects.
template <class T>
ValueSetter Setter(const FieldDescription& field, T value) {
    return {&field, [value = std::move(value)](void* storage) { *static_cast<T*>(storage) = value; }};
}

std::string Expected(FieldKind kind) { return std::string("expected ") + FieldKindName(kind); }

// A number outside its field's range loads all the same, with a warning naming it; a check
// lists it as a problem, which leaves what it is in whole.
void CheckRange(const FieldDescription& field, const json& value, double number, const Place& at,
                CompileContext& context) {
    if (field.InRange(number)) return;
    std::string what = value.dump() + " is ";
    if (field.min && field.max) {
        what += "outside " + field.RangeText();
    } else {
        // With one bound missing, a number out of range can only have crossed the other: -2
        // against a lone minimum of 0 reads "-2 is below 0", then the unit if there is one.
        what += (field.min ? "below " + NumberText(*field.min) : "above " + NumberText(*field.max));
        if (!field.unit.empty()) what += " " + field.unit;
    }
    (context.problems ? context.problems->lines : context.warnings).push_back(at.Line(what));
}

// A value that cannot be read throws before the range is looked at; one merely out of range is
// returned unchanged.
template <class T>
T ReadChecked(const FieldDescription& field, const json& value, const Place& at, CompileContext& context,
              T (*read)(const json&, const Place&, std::string_view), std::string_view what) {
    const T number = read(value, at, what);
    CheckRange(field, value, number, at, context);
    return number;
}

const json& RequireList(const json& value, const Place& at, FieldKind kind) {
    if (!value.is_array()) at.Fail(Expected(kind));
    return value;
}

// A value that is no list is reported under the list's kind, a bad element under the element's
// kind and its own index. The first bad element ends the read, so no partial list comes back.
template <class T, class Read>
std::vector<T> ReadList(const json& value, const Place& at, FieldKind listKind, FieldKind elementKind, Read read) {
    std::vector<T> list;
    const json& array = RequireList(value, at, listKind);
    list.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) list.push_back(read(array[i], at.Index(i), FieldKindName(elementKind)));
    return list;
}

// The field's range applies to each element, and only once the whole list has been read: [5000,
// "x"] fails at [1] without a range message for the 5000.
template <class T>
std::vector<T> ReadCheckedList(const FieldDescription& field, const json& value, const Place& at,
                               CompileContext& context, FieldKind elementKind,
                               T (*read)(const json&, const Place&, std::string_view)) {
    std::vector<T> list = ReadList<T>(value, at, field.kind, elementKind, read);
    for (size_t i = 0; i < list.size(); ++i) CheckRange(field, value[i], list[i], at.Index(i), context);
    return list;
}

// Weak, because templates may name each other in a circle, and owning pointers held by their
// compiled trees would then keep them alive for good.
std::weak_ptr<const Template> ReadTemplate(const json& value, const Place& at, CompileContext& context) {
    const std::string& name = ReadString(value, at, FieldKindName(FieldKind::Template));
    RequirePlainName(name, "template", at);
    return context.templates.Named(name, at);
}

// A weighted entry: a template name (weight 1) or {"template": NAME, "weight": W}, W 1 to 1000.
std::pair<std::weak_ptr<const Template>, int> ReadWeightedTemplate(const json& value, const Place& at,
                                                                   CompileContext& context) {
    // Anything but an object is taken as a bare name, so a wrong type here is reported by the
    // name's reader, at the entry itself.
    if (!value.is_object()) return {ReadTemplate(value, at, context), 1};
    for (const auto& [key, unused] : value.items()) {
        if (key != "template" && key != "weight") at.Key(key).Fail("unknown key; an entry has template and weight");
    }
    // Static because member returns a reference, which has to outlive the call. An absent key thus
    // reads as null: for weight that means 1, as does a null written out, while for template the
    // null goes on to ReadTemplate.
    static const json missing;
    auto member = [&](const char* key) -> const json& {
        auto found = value.find(key);
        return found == value.end() ? missing : *found;
    };
    constexpr int kMostWeight = 1000;
    const int weight = member("weight").is_null() ? 1 : ReadInt(member("weight"), at.Key("weight"), "a whole number");
    // Both ends are allowed: 1 and 1000 pass, 0 and 1001 fail.
    if (weight < 1 || weight > kMostWeight) {
        at.Key("weight").Fail("expected a whole number from 1 to " + std::to_string(kMostWeight) + ", not " +
                              std::to_string(weight));
    }
    return {ReadTemplate(member("template"), at.Key("template"), context), weight};
}

// Fails when a naming field holds a name that is not there; an empty name is none.
void CheckName(const FieldDescription& field, std::string_view value, const Place& at, const CompileContext& context) {
    if (field.use == FieldUse::Plain || !context.names) return;
    auto known = context.names->find(field.use);
    // A use with no entry in the known names is not checked at all, whereas one with an empty list
    // refuses every name but the empty one.
    if (known == context.names->end() || value.empty()) return;
    // A clip value can hold more than the library's name; only the library part is looked up and
    // shown in the message.
    const std::string_view name = field.use == FieldUse::Clip ? SplitClipEntry(value).library : value;
    const std::vector<std::string>& names = known->second;
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    const std::string noun = FieldUseName(field.use);
    std::string hint = DidYouMean(name, names);
    // Without a near match the message lists what exists: for dock and yard it ends in "are dock,
    // yard".
    if (hint.empty()) {
        hint = names.empty() ? "; there are no " + noun + "s" : "; the " + noun + "s are ";
        for (size_t i = 0; i < names.size(); ++i) hint += (i ? ", " : "") + Printable(names[i]);
    }
    at.Fail("no " + noun + " '" + Printable(name) + "'" + hint);
}

// Makes one request and one empty target for each path, tied together by index: a list of three
// gives requests 0 to 2 and three targets to fill in later. A null single reference returns an
// empty result, so nothing is set; a null in place of a list fails.
CompiledField CompileReferences(const FieldDescription& field, const json& value, const Place& at, bool isList) {
    CompiledField compiled;
    if (!isList && value.is_null()) return compiled;
    FieldKind elementKind = field.kind == FieldKind::ObjectList      ? FieldKind::Object
                            : field.kind == FieldKind::ComponentList ? FieldKind::Component
                                                                     : field.kind;
    // The place is kept because at.Index(i) is a temporary, gone before the path is resolved. For
    // components the request also carries the field's component access, so that the object found
    // can be tested for one.
    auto request = [&](const json& path, const Place& place, size_t index) {
        PathRequest r{place.Kept(), ReadString(path, place, FieldKindName(elementKind)), index};
        if (elementKind == FieldKind::Component) r.component = &field.component;
        compiled.paths.push_back(std::move(r));
    };
    ReferenceSetter setter{&field, {}, {}};
    if (isList) {
        const json& array = RequireList(value, at, field.kind);
        for (size_t i = 0; i < array.size(); ++i) request(array[i], at.Index(i), i);
        setter.targets.resize(array.size());
    } else {
        request(value, at, 0);
        setter.targets.resize(1);
    }
    compiled.reference = std::move(setter);
    return compiled;
}

// Each listener adds one path request and one setter entry in the same pass, so index i means the
// same listener in both. A failure throws out of the whole field, which keeps the two from getting
// out of step.
CompiledField CompileEventList(const FieldDescription& field, const json& value, const Place& at,
                               CompileContext& context) {
    CompiledField compiled;
    ReferenceSetter setter{&field, {}, {}};
    const json& array = RequireList(value, at, field.kind);
    for (size_t i = 0; i < array.size(); ++i) {
        Place entry = at.Index(i);
        const json& listener = array[i];
        if (!listener.is_object()) entry.Fail(R"(expected a listener {"target", "component", "operation"})");
        for (const auto& [key, unused] : listener.items()) {
            if (key != "target" && key != "component" && key != "operation") {
                entry.Key(key).Fail("unknown key; a listener has target, component and operation");
            }
        }
        // An absent key is read as null, so that ReadString reports it under the key's own path.
        auto member = [&](const char* key) -> const std::string& {
            static const json missing;
            auto found = listener.find(key);
            return ReadString(found == listener.end() ? missing : *found, entry.Key(key));
        };
        const std::string& target = member("target");
        const std::string& typeName = member("component");
        // The type must be found before the operation is read, since the operation's name is
        // looked up among that type's operations.
        const TypeDescription* type = context.types.Find(typeName);
        if (!type) entry.Key("component").Fail("unknown component type '" + Printable(typeName) + "'");
        const std::string& operation = member("operation");
        if (!type->operations.contains(operation)) {
            entry.Key("operation").Fail(type->name + " has no operation '" + Printable(operation) + "'");
        }
        PathRequest request{entry.Key("target").Kept(), target, i};
        // Lets the later step check that the object at the target path carries this component
        // type; here only the type and its operation are known to exist.
        request.listenerType = type;
        compiled.paths.push_back(std::move(request));
        setter.listeners.push_back({{}, typeName, operation});
    }
    compiled.reference = std::move(setter);
    return compiled;
}

}  // namespace

// Kinds that yield a value fill compiled and break; reference kinds return their helper's result
// whole, with the paths that go with it.
CompiledField CompileField(const FieldDescription& field, const json& value, const Place& at, CompileContext& context) {
    const std::string what = FieldKindName(field.kind);
    CompiledField compiled;
    switch (field.kind) {
        case FieldKind::Bool: compiled.value = Setter(field, ReadBool(value, at, what)); break;
        case FieldKind::Int:
            compiled.value = Setter(field, ReadChecked<int>(field, value, at, context, ReadInt, what));
            break;
        case FieldKind::Float:
            compiled.value = Setter(field, ReadChecked<float>(field, value, at, context, ReadFloat, what));
            break;
        case FieldKind::String: {
            const std::string& text = ReadString(value, at, what);
            CheckName(field, text, at, context);
            // The text is copied into the setter, which therefore does not depend on the JSON
            // staying loaded.
            compiled.value = Setter(field, text);
            break;
        }
        case FieldKind::Vec3: compiled.value = Setter(field, ReadVec3(value, at, what)); break;
        case FieldKind::Quat: compiled.value = Setter(field, ReadEulerRotation(value, at, what)); break;
        case FieldKind::Color: compiled.value = Setter(field, ReadColor(value, at, what)); break;
        case FieldKind::IntList:
            compiled.value = Setter(field, ReadCheckedList<int>(field, value, at, context, FieldKind::Int, ReadInt));
            break;
        case FieldKind::FloatList:
            compiled.value = Setter(field,
                                    ReadCheckedList<float>(field, value, at, context, FieldKind::Float, ReadFloat));
            break;
        case FieldKind::StringList: {
            std::vector<std::string> list = ReadList<std::string>(value, at, field.kind, FieldKind::String, ReadString);
            for (size_t i = 0; i < list.size(); ++i) {
                // Each name is recovered on its own, so a check lists two bad names of three as
                // two problems and still keeps the list. Without a problem list the first one
                // throws.
                Recover(context.problems, [&] { CheckName(field, list[i], at.Index(i), context); });
            }
            compiled.value = Setter(field, std::move(list));
            break;
        }
        case FieldKind::Vec3List:
            compiled.value = Setter(field, ReadList<Vec3>(value, at, field.kind, FieldKind::Vec3, ReadVec3));
            break;
        case FieldKind::Template: {
            // No setter is made for null, so the field keeps the value it already has. Entries of
            // the template lists below get no such exception.
            if (value.is_null()) break;
            std::weak_ptr<const Template> source = ReadTemplate(value, at, context);
            compiled.value = ValueSetter{
                &field, [source](void* storage) { *static_cast<TemplateRef*>(storage) = source.lock(); }};
            break;
        }
        case FieldKind::TemplateList: {
            std::vector<std::weak_ptr<const Template>> sources;
            const json& array = RequireList(value, at, field.kind);
            for (size_t i = 0; i < array.size(); ++i) sources.push_back(ReadTemplate(array[i], at.Index(i), context));
            compiled.value = ValueSetter{&field, [sources = std::move(sources)](void* storage) {
                                             auto& list = *static_cast<std::vector<TemplateRef>*>(storage);
                                             // Configured entries replace what the list held,
                                             // defaults included; without the clear they would be
                                             // added after them.
                                             list.clear();
                                             for (const auto& source : sources) list.push_back(source.lock());
                                         }};
            break;
        }
        case FieldKind::WeightedTemplateList: {
            std::vector<std::pair<std::weak_ptr<const Template>, int>> entries;
            const json& array = RequireList(value, at, field.kind);
            for (size_t i = 0; i < array.size(); ++i) {
                entries.push_back(ReadWeightedTemplate(array[i], at.Index(i), context));
            }
            compiled.value = ValueSetter{&field, [entries = std::move(entries)](void* storage) {
                                             auto& list = *static_cast<std::vector<WeightedTemplate>*>(storage);
                                             list.clear();
                                             // Entries keep the file's order, and a template named
                                             // twice stays as two entries, each with its own
                                             // weight.
                                             for (const auto& [source, weight] : entries) {
                                                 list.emplace_back(source.lock(), weight);
                                             }
                                         }};
            break;
        }
        case FieldKind::Object:
        case FieldKind::Component: return CompileReferences(field, value, at, false);
        case FieldKind::ObjectList:
        case FieldKind::ComponentList: return CompileReferences(field, value, at, true);
        case FieldKind::EventList: return CompileEventList(field, value, at, context);
    }
    return compiled;
}

}  // namespace holdout::data
