#pragma once

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/message.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace holdout {

class Object;
class Component;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Quat,
    Color,
    Object,
    Component,
    Template,
    ObjectList,
    ComponentList,
    TemplateList,
    IntList,
    FloatList,
    StringList,
    Vec3List,
    EventList,
    WeightedTemplateList,
};
const char* FieldKindName(FieldKind kind);   // how content writes it: "a list of object paths"
const char* FieldKindLabel(FieldKind kind);  // short, for tables: "object list"
constexpr FieldKind kLastFieldKind = FieldKind::WeightedTemplateList;

enum class FieldRole { Configured, Working };

// What a field's value stands for beyond its kind, said once with a builder call after the
// field (.Sound(), .Scene(), .SpawnPoints()...), so that the content checks find every such
// field and the reference lists them.
enum class FieldUse {
    Plain,
    Sound,         // a string or strings: generated sounds, by name
    Clip,          // animation clips, by name; an entry "Shown=Clip" names Clip
    StateMachine,  // an animation state machine, by name
    Scene,         // a scene of the build list, by name
    Texture,       // a generated texture, by name
    SpawnPoints,   // objects where enemies appear: on the navigation mesh, with a way to what they chase
    SupplyPoints,  // objects pickups drop from: over the navigation mesh, with a way from the player
};
// "sound", "clip", "spawn points"... as messages and the reference name them; empty for Plain.
const char* FieldUseName(FieldUse use);

// Reads and writes a component reference field (Ref<T> or std::vector<Ref<T>>) without
// knowing T.
struct ComponentSlotAccess {
    bool (*accepts)(const Component&) = nullptr;
    void (*assign)(void* field, Component* value) = nullptr;  // Ref<T>: set; list: append
    Component* (*read)(const void* field, size_t index) = nullptr;
    size_t (*size)(const void* field) = nullptr;
    std::string typeName;
};

struct FieldDescription {
    std::string name;
    FieldKind kind;
    FieldRole role;
    std::string note;  // what the name, the unit and the range leave unsaid, for people
    std::function<void*(Component&)> address;
    ComponentSlotAccess component;  // for Component and ComponentList kinds
    // A number's (or each list entry's) unit, as a person reads it: "s", "units/s", "degrees",
    // "health", "rounds"; and the values it is meant to hold, both ends included. The content
    // loader warns of a configured value outside them.
    std::string unit;
    std::optional<double> min, max;

    bool IsNumeric() const;  // Int, Float, IntList or FloatList
    // Within min and max, compared at the field's own precision.
    bool InRange(double value) const;
    // "0–20 units/s", "at least 0 s", "at most 1", "rounds"; empty for neither.
    std::string RangeText() const;
    FieldUse use = FieldUse::Plain;
};

// A number as content and messages spell it: 3000, 0.5, -0.25.
std::string NumberText(double value);

// Which per-frame hooks a type overrides, so the frame loop visits only those components.
struct FrameHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool gui = true;
};

struct TypeDescription {
    std::string name;
    const std::type_info* type = nullptr;
    FrameHooks hooks;
    std::function<Component*(Object&)> add;  // adds a default-constructed component, unwoken
    std::vector<FieldDescription> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;
    std::map<std::string, std::function<void(Component&, MessageArg)>, std::less<>> receivers;
    std::map<std::string, std::function<Routine(Component&)>, std::less<>> routines;
    // What a component checks of the scene it stands in, once that is built and woken, for the
    // content check: one line per problem, "what is wrong; what would be right". May be empty.
    std::function<std::vector<std::string>(Component&)> sceneCheck;

    const FieldDescription* FindField(std::string_view fieldName) const;
};

template <class T>
struct FieldTraits;
#define HOLDOUT_FIELD_KIND(Type, Kind)                     \
    template <>                                            \
    struct FieldTraits<Type> {                             \
        static constexpr FieldKind kind = FieldKind::Kind; \
    };
HOLDOUT_FIELD_KIND(bool, Bool)
HOLDOUT_FIELD_KIND(int, Int)
HOLDOUT_FIELD_KIND(float, Float)
HOLDOUT_FIELD_KIND(std::string, String)
HOLDOUT_FIELD_KIND(Vec3, Vec3)
HOLDOUT_FIELD_KIND(Quat, Quat)
HOLDOUT_FIELD_KIND(Color, Color)
HOLDOUT_FIELD_KIND(ObjectRef, Object)
HOLDOUT_FIELD_KIND(TemplateRef, Template)
HOLDOUT_FIELD_KIND(std::vector<ObjectRef>, ObjectList)
HOLDOUT_FIELD_KIND(std::vector<TemplateRef>, TemplateList)
HOLDOUT_FIELD_KIND(std::vector<int>, IntList)
HOLDOUT_FIELD_KIND(std::vector<float>, FloatList)
HOLDOUT_FIELD_KIND(std::vector<std::string>, StringList)
HOLDOUT_FIELD_KIND(std::vector<Vec3>, Vec3List)
HOLDOUT_FIELD_KIND(EventList, EventList)
HOLDOUT_FIELD_KIND(std::vector<WeightedTemplate>, WeightedTemplateList)
#undef HOLDOUT_FIELD_KIND
template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Component;
};
template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
    static constexpr FieldKind kind = FieldKind::ComponentList;
};

template <class T>
const TypeDescription& DescriptionOf();
template <class T>
Component* AddDormantComponent(Object& object);  // defined with Object

// Handed to a component type's static Describe(): its one table of names.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescription& d) : d_(d) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member, FieldRole role = FieldRole::Configured, std::string note = {}) {
        FieldDescription f{std::move(name),
                           FieldTraits<M>::kind,
                           role,
                           std::move(note),
                           [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); },
                           {},
                           {},
                           {},
                           {}};
        if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
            using Target = std::remove_pointer_t<decltype(std::declval<M>().Get())>;
            f.component = SlotAccess<Target>();
            f.component.assign = [](void* field, Component* value) {
                *static_cast<M*>(field) = Ref<Target>(static_cast<Target*>(value));
            };
            f.component.read = [](const void* field, size_t) -> Component* {
                return static_cast<const M*>(field)->Get();
            };
            f.component.size = [](const void*) -> size_t { return 1; };
        } else if constexpr (FieldTraits<M>::kind == FieldKind::ComponentList) {
            using Target = std::remove_pointer_t<decltype(std::declval<M>()[0].Get())>;
            f.component = SlotAccess<Target>();
            f.component.assign = [](void* field, Component* value) {
                static_cast<M*>(field)->push_back(Ref<Target>(static_cast<Target*>(value)));
            };
            f.component.read = [](const void* field, size_t i) -> Component* {
                return (*static_cast<const M*>(field))[i].Get();
            };
            f.component.size = [](const void* field) { return static_cast<const M*>(field)->size(); };
        }
        d_.fields.push_back(std::move(f));
        return *this;
    }
    template <class M>
    TypeBuilder& Working(std::string name, M T::*member, std::string note = {}) {
        return Field(std::move(name), member, FieldRole::Working, std::move(note));
    }
    // The unit and range of the field described last.
    TypeBuilder& Unit(std::string unit) {
        d_.fields.back().unit = std::move(unit);
        return *this;
    }
    TypeBuilder& Range(double min, double max, std::string unit) {
        d_.fields.back().min = min;
        d_.fields.back().max = max;
        return Unit(std::move(unit));
    }
    TypeBuilder& AtLeast(double min, std::string unit) {
        d_.fields.back().min = min;
        return Unit(std::move(unit));
    }

    // What the field described last names (strings) or is for (object lists); see FieldUse.
    TypeBuilder& Sound() { return Use(FieldUse::Sound, true); }
    TypeBuilder& Clip() { return Use(FieldUse::Clip, true); }
    TypeBuilder& StateMachine() { return Use(FieldUse::StateMachine, true); }
    TypeBuilder& Scene() { return Use(FieldUse::Scene, true); }
    TypeBuilder& Texture() { return Use(FieldUse::Texture, true); }
    TypeBuilder& SpawnPoints() { return Use(FieldUse::SpawnPoints, false); }
    TypeBuilder& SupplyPoints() { return Use(FieldUse::SupplyPoints, false); }

    TypeBuilder& Operation(std::string_view name, void (T::*op)()) {
        d_.operations[std::string(name)] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
        return *this;
    }
    TypeBuilder& Receiver(std::string name, void (T::*op)(float)) {
        d_.receivers[std::move(name)] = [op](Component& c, MessageArg a) { (static_cast<T&>(c).*op)(a.floatValue); };
        return *this;
    }
    TypeBuilder& Receiver(std::string name, void (T::*op)(int)) {
        d_.receivers[std::move(name)] = [op](Component& c, MessageArg a) { (static_cast<T&>(c).*op)(a.intValue); };
        return *this;
    }
    TypeBuilder& Receiver(std::string name, void (T::*op)()) {
        d_.receivers[std::move(name)] = [op](Component& c, MessageArg) { (static_cast<T&>(c).*op)(); };
        return *this;
    }
    // Takes over everything Base describes, for a type that extends a described component.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeDescription& base = DescriptionOf<Base>();
        d_.fields.insert(d_.fields.end(), base.fields.begin(), base.fields.end());
        d_.operations.insert(base.operations.begin(), base.operations.end());
        d_.receivers.insert(base.receivers.begin(), base.receivers.end());
        d_.routines.insert(base.routines.begin(), base.routines.end());
        if (!d_.sceneCheck) d_.sceneCheck = base.sceneCheck;
        return *this;
    }
    // check: a member function of T (or of a base) returning the problem lines.
    template <class Check>
    TypeBuilder& SceneCheck(Check check) {
        d_.sceneCheck = [check](Component& c) -> std::vector<std::string> { return (static_cast<T&>(c).*check)(); };
        return *this;
    }
    TypeBuilder& NamedRoutine(std::string name, Routine (T::*routine)()) {
        d_.routines[std::move(name)] = [routine](Component& c) { return (static_cast<T&>(c).*routine)(); };
        return *this;
    }

private:
    TypeBuilder& Use(FieldUse use, bool names) {
        assert(!d_.fields.empty());
        const FieldKind kind = d_.fields.back().kind;
        assert(names ? kind == FieldKind::String || kind == FieldKind::StringList
                     : kind == FieldKind::Object || kind == FieldKind::ObjectList);
        (void)names;
        (void)kind;
        d_.fields.back().use = use;
        return *this;
    }
    template <class Target>
    static ComponentSlotAccess SlotAccess() {
        ComponentSlotAccess access;
        access.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
        access.typeName = DescriptionOf<Target>().name;
        return access;
    }
    TypeDescription& d_;
};

template <class T>
concept Described = requires(TypeBuilder<T>& b) {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    T::Describe(b);
};

std::string DemangledName(const std::type_info& type);

// The description of T, built once from T::kTypeName and T::Describe when T provides them.
template <class T>
const TypeDescription& DescriptionOf() {
    static const TypeDescription description = [] {
        TypeDescription d;
        d.type = &typeid(T);
        if constexpr (requires { T::kTypeName; }) {
            d.name = std::string(T::kTypeName);
        } else {
            d.name = DemangledName(typeid(T));
        }
        // &T::Update names Component::Update exactly when no class below Component declares it.
        d.hooks.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        d.hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        d.hooks.gui = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
        if constexpr (!std::is_abstract_v<T>) {
            d.add = [](Object& o) -> Component* { return AddDormantComponent<T>(o); };
        }
        if constexpr (Described<T>) {
            TypeBuilder<T> builder(d);
            T::Describe(builder);
        }
        return d;
    }();
    return description;
}

// Component types by name, for content and tools.
class TypeRegistry {
public:
    template <class T>
    void Add() {
        const TypeDescription& d = DescriptionOf<T>();
        byName_[d.name] = &d;
    }
    const TypeDescription* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, const TypeDescription*, std::less<>> byName_;
};

// The registry the program's types are entered in at start-up.
TypeRegistry& Types();

}  // namespace holdout
