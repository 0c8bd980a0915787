#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace holdout {

class Component;
struct TypeDescription;

// The live (active and enabled) components of a world by type, each list in creation order,
// so that "the first live component of type T" costs a step per type that can answer, not
// one per component. T may be a base or an interface: each concrete type is tested against
// it once, on the first component of that type the index sees.
class ComponentIndex {
public:
    ComponentIndex();
    ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // A new component, in creation order; it starts not live.
    void Register(Component& component);
    // Destroyed components whose memory is about to go.
    void Release(const std::vector<Component*>& released);
    void SetLive(Component& component, bool live);

    template <class T>
    T* First() const;
    template <class T>
    std::vector<T*> All() const;

private:
    struct TypeRecord;
    struct Request;
    using Matcher = bool (*)(const Component&);

    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    // Process-wide number of an asked type; the same in every world.
    static size_t NewRequestSlot();
    template <class T>
    static size_t RequestSlot() {
        static const size_t slot = NewRequestSlot();
        return slot;
    }
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    const Request& RequestFor(size_t slot, Matcher matches) const;
    void CatchUp(TypeRecord& record, const Component& probe) const;
    Component* FirstLive(const Request& request) const;
    std::vector<Component*> AllLive(const Request& request) const;

    std::unordered_map<const TypeDescription*, std::unique_ptr<TypeRecord>> records_;
    std::vector<TypeRecord*> recordOrder_;
    mutable std::vector<std::unique_ptr<Request>> requests_;  // by slot; null until asked
    mutable std::vector<Request*> askedOrder_;
    unsigned long long nextSequence_ = 1;
};

template <class T>
T* ComponentIndex::First() const {
    return As<T>(FirstLive(RequestFor(RequestSlot<T>(), &IsA<T>)));
}

template <class T>
std::vector<T*> ComponentIndex::All() const {
    std::vector<Component*> live = AllLive(RequestFor(RequestSlot<T>(), &IsA<T>));
    std::vector<T*> found;
    found.reserve(live.size());
    for (Component* c : live) found.push_back(As<T>(c));
    return found;
}

}  // namespace holdout
