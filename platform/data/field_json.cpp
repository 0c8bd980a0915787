/*
 * Turns the live fields of a component into JSON by reading raw storage. DescribeComponent walks
 * the component's type description and calls FieldToJson for each field, which asks the
 * description for the storage address and lets the field's kind decide which C++ type to read
 * there. The small helpers above convert single values and are reused as the per-item converters
 * of the list kinds. Nothing is written back to the component.
 */
#include "platform/data/field_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace holdout {

namespace {

using nlohmann::json;

// The shortest decimal that reads back as this float, so 0.1f shows as 0.1.
json FloatJson(float value) {
    // JSON has no infinity or NaN, so these show as null.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    // Widening 0.1f straight to double would show 0.10000000149011612. The shortest float text is
    // "0.1", and strtod reads that as the double nearest 0.1. to_chars writes no terminator, so
    // one is added for strtod.
    auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

json Vec3Json(Vec3 v) { return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

json ObjectJson(const Object* object) { return object ? json(object->name) : json(nullptr); }

json TemplateJson(const TemplateRef& source) { return source ? json(source->Name()) : json(nullptr); }

template <class T>
const T& As(const void* storage) {
    return *static_cast<const T*>(storage);
}

template <class T, class Convert>
json ListJson(const void* storage, Convert convert) {
    // Starts as an array so that an empty list gives [] and not null.
    json list = json::array();
    for (const auto& item : As<std::vector<T>>(storage)) list.push_back(convert(item));
    return list;
}

}  // namespace

json FieldToJson(const FieldDescription& field, Component& component) {
    const void* storage = field.address(component);
    switch (field.kind) {
        case FieldKind::Bool: return As<bool>(storage);
        case FieldKind::Int: return As<int>(storage);
        case FieldKind::Float: return FloatJson(As<float>(storage));
        case FieldKind::String: return As<std::string>(storage);
        case FieldKind::Vec3: return Vec3Json(As<Vec3>(storage));
        case FieldKind::Quat: return Vec3Json(As<Quat>(storage).EulerAngles());
        case FieldKind::Color: {
            const Color& c = As<Color>(storage);
            return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
        }
        case FieldKind::Object: return ObjectJson(As<ObjectRef>(storage).Get());
        // The static type of the reference is not known here, so the description's own read
        // function fetches the target; a single reference is read at index 0.
        case FieldKind::Component: {
            const Component* target = field.component.read(storage, 0);
            return target ? json(target->GetObject().name) : json(nullptr);
        }
        case FieldKind::Template: return TemplateJson(As<TemplateRef>(storage));
        case FieldKind::ObjectList:
            return ListJson<ObjectRef>(storage, [](const ObjectRef& o) { return ObjectJson(o.Get()); });
        case FieldKind::ComponentList: {
            json list = json::array();
            for (size_t i = 0; i < field.component.size(storage); ++i) {
                const Component* target = field.component.read(storage, i);
                list.push_back(target ? json(target->GetObject().name) : json(nullptr));
            }
            return list;
        }
        case FieldKind::TemplateList: return ListJson<TemplateRef>(storage, TemplateJson);
        case FieldKind::WeightedTemplateList:
            return ListJson<WeightedTemplate>(storage, [](const WeightedTemplate& entry) {
                // An entry of weight 1 gives just "Gate"; one of weight 3 gives {"template":
                // "Gate", "weight": 3}.
                if (entry.weight == 1) return TemplateJson(entry.source);
                return json{{"template", TemplateJson(entry.source)}, {"weight", entry.weight}};
            });
        case FieldKind::IntList: return ListJson<int>(storage, [](int v) { return json(v); });
        case FieldKind::FloatList: return ListJson<float>(storage, FloatJson);
        case FieldKind::StringList: return ListJson<std::string>(storage, [](const std::string& s) { return json(s); });
        case FieldKind::Vec3List: return ListJson<Vec3>(storage, Vec3Json);
        case FieldKind::EventList: {
            json list = json::array();
            for (const EventListener& l : As<EventList>(storage).listeners) {
                list.push_back(
                    {{"target", ObjectJson(l.target.Get())}, {"component", l.component}, {"operation", l.operation}});
            }
            return list;
        }
    }
    // Reached only when the kind matches no case above.
    return nullptr;
}

json DescribeComponent(Component& component) {
    // A component without fields gives {} and not null.
    json fields = json::object();
    for (const FieldDescription& field : component.Type().fields) fields[field.name] = FieldToJson(field, component);
    return fields;
}

}  // namespace holdout
