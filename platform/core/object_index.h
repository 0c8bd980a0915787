#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace holdout {

class Object;

// The active objects of a world by name and by tag, each list in creation order, so that
// "the object named N" is a hash look-up, not a walk over the scene.
class ObjectIndex {
public:
    void Add(Object& object);     // it became active in the hierarchy
    void Remove(Object& object);  // it stopped being active
    // An active object's name or tag changed from the one given.
    void Renamed(Object& object, std::string_view oldName);
    void Retagged(Object& object, std::string_view oldTag);

    Object* FirstNamed(std::string_view name) const;
    Object* FirstTagged(std::string_view tag) const;
    const std::vector<Object*>& AllTagged(std::string_view tag) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Lists = std::unordered_map<std::string, std::vector<Object*>, Hash, std::equal_to<>>;

    static void Insert(Lists& lists, std::string_view key, Object& object);
    static void Erase(Lists& lists, std::string_view key, Object& object);
    static const std::vector<Object*>* Find(const Lists& lists, std::string_view key);

    Lists byName_;
    Lists byTag_;
};

}  // namespace holdout
