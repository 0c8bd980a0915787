/*
 * Maintains one hash map by name and one by tag, each from a key to its objects sorted by creation
 * sequence. Insert and Erase keep that order by binary search, and a list that becomes empty is
 * dropped, so a list that is found has a first element.
 */
#include "platform/core/object_index.h"

#include <algorithm>

#include "platform/core/object.h"

namespace holdout {

namespace {

bool Earlier(const Object* a, const Object* b) { return a->CreationSequence() < b->CreationSequence(); }

const std::vector<Object*> kNone;

}  // namespace

void ObjectIndex::Insert(Lists& lists, std::string_view key, Object& object) {
    auto found = lists.find(key);
    if (found == lists.end()) found = lists.emplace(std::string(key), std::vector<Object*>{}).first;
    std::vector<Object*>& list = found->second;
    // With sequences 3 and 9 listed, 5 goes between them: an object that becomes active late still
    // takes its place by age.
    list.insert(std::upper_bound(list.begin(), list.end(), &object, Earlier), &object);
}

void ObjectIndex::Erase(Lists& lists, std::string_view key, Object& object) {
    auto found = lists.find(key);
    if (found == lists.end()) return;
    std::vector<Object*>& list = found->second;
    auto at = std::lower_bound(list.begin(), list.end(), &object, Earlier);
    if (at != list.end() && *at == &object) list.erase(at);
    // FirstNamed and FirstTagged call front() unchecked, which relies on no empty list staying in
    // the map.
    if (list.empty()) lists.erase(found);
}

const std::vector<Object*>* ObjectIndex::Find(const Lists& lists, std::string_view key) {
    auto found = lists.find(key);
    return found == lists.end() ? nullptr : &found->second;
}

// Call once per activation; a second Add would list the object twice.
void ObjectIndex::Add(Object& object) {
    Insert(byName_, object.name, object);
    Insert(byTag_, object.tag, object);
}

// Looks under the current name and tag, so a change to either must have been reported first.
void ObjectIndex::Remove(Object& object) {
    Erase(byName_, object.name, object);
    Erase(byTag_, object.tag, object);
}

void ObjectIndex::Renamed(Object& object, std::string_view oldName) {
    Erase(byName_, oldName, object);
    Insert(byName_, object.name, object);
}

void ObjectIndex::Retagged(Object& object, std::string_view oldTag) {
    Erase(byTag_, oldTag, object);
    Insert(byTag_, object.tag, object);
}

Object* ObjectIndex::FirstNamed(std::string_view name) const {
    const std::vector<Object*>* list = Find(byName_, name);
    return list ? list->front() : nullptr;
}

Object* ObjectIndex::FirstTagged(std::string_view tag) const {
    const std::vector<Object*>* list = Find(byTag_, tag);
    return list ? list->front() : nullptr;
}

// Refers to the live list, not a copy: adding, removing or retagging objects can change it or end
// its life, so copy it before doing so in a loop.
const std::vector<Object*>& ObjectIndex::AllTagged(std::string_view tag) const {
    const std::vector<Object*>* list = Find(byTag_, tag);
    return list ? *list : kNone;
}

}  // namespace holdout
