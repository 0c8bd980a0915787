/*
 * Looks up type and field descriptions by name, checks numbers against a field's limits, and words
 * limits, kinds and uses as text. The registry from Types() leads from a type's name to its
 * description, and FindField from there to a field. The look-ups answer null for an unknown name,
 * so callers must check. The functions that name kinds and uses return string literals, which need
 * no freeing.
 */
#include "platform/core/type_description.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>

namespace holdout {

// The list kinds count as numeric through their elements.
bool FieldDescription::IsNumeric() const {
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::IntList ||
           kind == FieldKind::FloatList;
}

bool FieldDescription::InRange(double value) const {
    if (kind == FieldKind::Float || kind == FieldKind::FloatList) {
        // A float field holds the float nearest its content's number: 0.1 must not exceed 0.1.
        const auto f = static_cast<float>(value);
        // Both sides are rounded to float before comparing. The float nearest 0.1 is slightly
        // above the double 0.1, so against an unrounded maximum of 0.1 it would fail. The limits
        // themselves are in range, and a missing limit does not restrict.
        return !(min && f < static_cast<float>(*min)) && !(max && f > static_cast<float>(*max));
    }
    return !(min && value < *min) && !(max && value > *max);
}

// Limits 0 and 1 with unit "s" give "0–1 s", a lone minimum of 2 gives "at least 2", and no limits
// give the unit alone, or an empty text without one.
std::string FieldDescription::RangeText() const {
    std::string text;
    if (min && max) {
        text = NumberText(*min) + "\u2013" + NumberText(*max);
    } else if (min) {
        text = "at least " + NumberText(*min);
    } else if (max) {
        text = "at most " + NumberText(*max);
    }
    if (unit.empty()) return text;
    return text.empty() ? unit : text + " " + unit;
}

std::string NumberText(double value) {
    char buffer[32];
    // Writes the shortest digits that read back as the same double, whatever the locale: 0.1 gives
    // "0.1" and 3.0 gives "3". At most 24 characters are needed, so the buffer suffices. No
    // terminating zero is written, hence the string is built from the two ends.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// Compares names exactly, in field order, and the first match wins. The pointer leads into fields,
// so it is good only while that container is left unchanged.
const FieldDescription* TypeDescription::FindField(std::string_view fieldName) const {
    for (const FieldDescription& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const TypeDescription* TypeRegistry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, d] : byName_) names.push_back(name);
    return names;
}

TypeRegistry& Types() {
    // Built on the first call, so the registry is ready even for a caller that runs during static
    // initialization, whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the buffer is freed; if demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null.
    std::free(demangled);
    auto colon = name.rfind("::");
    // Keeps what follows the last "::", so "holdout::Object" becomes "Object".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const char* FieldUseName(FieldUse use) {
    switch (use) {
        // A plain field has no special use to name, so callers get an empty text.
        case FieldUse::Plain: return "";
        case FieldUse::Sound: return "sound";
        case FieldUse::Clip: return "clip";
        case FieldUse::StateMachine: return "state machine";
        case FieldUse::Scene: return "scene";
        case FieldUse::Texture: return "texture";
        case FieldUse::SpawnPoints: return "spawn points";
        case FieldUse::SupplyPoints: return "supply points";
    }
    // Reached only by a value outside the cases above. With no default case, a compiler that
    // checks enum switches can point out an enumerator left out.
    return "";
}

// Bare labels for a kind; FieldKindName words the same kinds as phrases with an article, showing
// the form a value is written in. A new kind needs a case in both.
const char* FieldKindLabel(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector";
        case FieldKind::Quat: return "rotation";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object";
        case FieldKind::Component: return "component";
        case FieldKind::Template: return "template";
        case FieldKind::ObjectList: return "object list";
        case FieldKind::ComponentList: return "component list";
        case FieldKind::TemplateList: return "template list";
        case FieldKind::IntList: return "int list";
        case FieldKind::FloatList: return "float list";
        case FieldKind::StringList: return "string list";
        case FieldKind::Vec3List: return "vector list";
        case FieldKind::EventList: return "event list";
        case FieldKind::WeightedTemplateList: return "weighted template list";
    }
    return "?";
}

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec3: return "a 3-vector [x, y, z]";
        // Three angles, not the four quaternion components.
        case FieldKind::Quat: return "a rotation [x, y, z] in degrees";
        case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
        case FieldKind::Object: return "an object path";
        // Reads the same as for Object: a component is also given by an object path.
        case FieldKind::Component: return "an object path";
        case FieldKind::Template: return "a template name";
        case FieldKind::ObjectList: return "a list of object paths";
        case FieldKind::ComponentList: return "a list of object paths";
        case FieldKind::TemplateList: return "a list of template names";
        case FieldKind::IntList: return "a list of integers";
        case FieldKind::FloatList: return "a list of numbers";
        case FieldKind::StringList: return "a list of strings";
        case FieldKind::Vec3List: return "a list of 3-vectors";
        case FieldKind::EventList: return "a list of {\"target\", \"component\", \"operation\"}";
        case FieldKind::WeightedTemplateList:
            // The weight limits repeat those noted at WeightedTemplate::weight, so change them
            // together.
            return "a list of template names or {\"template\": NAME, \"weight\": 1 to 1000}";
    }
    return "?";
}

}  // namespace holdout
