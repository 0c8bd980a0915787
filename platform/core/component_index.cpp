/*
 * Finds live components of an asked type by keeping lists per concrete type and joining those that
 * match. Register must come first, since it makes the record that SetLive and Release look up.
 * SetLive then moves the component in and out of the live list, and Release drops it once
 * destroyed. Whichever turns up first, the concrete type or the question, CatchUp tests the pair
 * once and remembers how far it got.
 */
#include "platform/core/component_index.h"

#include <algorithm>
#include <atomic>

#include "platform/core/component.h"

namespace holdout {

struct ComponentIndex::TypeRecord {
    std::vector<Component*> members;  // registered and not released, creation order
    std::vector<Component*> live;     // creation order
    size_t tested = 0;                // how many asked types, in askedOrder_, it was tested against
};

// One asked type, kept from its first query on, so later queries go straight to the matching
// records.
struct ComponentIndex::Request {
    Matcher matches;
    std::vector<TypeRecord*> types;  // the concrete types found to be one
};

namespace {

bool Earlier(const Component* a, const Component* b) { return a->CreationSequence() < b->CreationSequence(); }

}  // namespace

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

size_t ComponentIndex::NewRequestSlot() {
    // Atomic, as different types may be asked for first on different threads.
    static std::atomic<size_t> next{0};
    return next++;
}

void ComponentIndex::Register(Component& component) {
    component.sequence_ = nextSequence_++;
    std::unique_ptr<TypeRecord>& record = records_[&component.Type()];
    if (!record) {
        // Allocated on its own so that its address holds when the map grows: recordOrder_ and the
        // requests keep plain pointers to it. A record stays even when its last member goes.
        record = std::make_unique<TypeRecord>();
        recordOrder_.push_back(record.get());
    }
    record->members.push_back(&component);
    CatchUp(*record, component);
}

void ComponentIndex::Release(const std::vector<Component*>& released) {
    std::vector<TypeRecord*> touched;
    for (Component* c : released) {
        TypeRecord* record = records_.at(&c->Type()).get();
        if (std::find(touched.begin(), touched.end(), record) == touched.end()) touched.push_back(record);
    }
    // Only destroyed components are released, so one pass per type takes them all.
    auto gone = [](Component* c) { return c->IsDestroyed(); };
    // Only members is swept. A component must be set not live before its release, or its pointer
    // would stay in the live list.
    for (TypeRecord* record : touched) {
        std::erase_if(record->members, gone);
    }
}

void ComponentIndex::SetLive(Component& component, bool live) {
    std::vector<Component*>& list = records_.at(&component.Type())->live;
    // The list is sorted by creation sequence, so a component that comes back regains its old
    // place: with 1 and 5 live, 3 goes between them. Setting the same state twice changes nothing.
    auto at = std::lower_bound(list.begin(), list.end(), &component, Earlier);
    bool present = at != list.end() && *at == &component;
    if (live && !present) list.insert(at, &component);
    if (!live && present) list.erase(at);
}

void ComponentIndex::CatchUp(TypeRecord& record, const Component& probe) const {
    // The probe stands for its whole concrete type. With tested at 2 and five types asked, entries
    // 2, 3 and 4 are tested and tested ends at 5.
    for (; record.tested < askedOrder_.size(); ++record.tested) {
        Request& request = *askedOrder_[record.tested];
        if (request.matches(probe)) request.types.push_back(&record);
    }
}

const ComponentIndex::Request& ComponentIndex::RequestFor(size_t slot, Matcher matches) const {
    if (slot < requests_.size() && requests_[slot]) return *requests_[slot];
    // Slots are numbered across the process, so this index may meet slot 7 first; the slots below
    // it stay null until asked.
    if (slot >= requests_.size()) requests_.resize(slot + 1);
    requests_[slot] = std::make_unique<Request>(Request{matches, {}});
    // Must be appended before the loop below, because CatchUp reads askedOrder_ to find what is
    // untested.
    askedOrder_.push_back(requests_[slot].get());
    // A type with no component now is tested when its next one is registered.
    for (TypeRecord* record : recordOrder_) {
        if (!record->members.empty()) CatchUp(*record, *record->members.front());
    }
    return *requests_[slot];
}

Component* ComponentIndex::FirstLive(const Request& request) const {
    Component* first = nullptr;
    for (const TypeRecord* record : request.types) {
        if (record->live.empty()) continue;
        // Each front is the earliest of its type, so comparing fronts is enough: fronts 4 and 2
        // give 2.
        Component* candidate = record->live.front();
        if (!first || Earlier(candidate, first)) first = candidate;
    }
    return first;
}

std::vector<Component*> ComponentIndex::AllLive(const Request& request) const {
    std::vector<Component*> found;
    int listsUsed = 0;
    for (const TypeRecord* record : request.types) {
        if (record->live.empty()) continue;
        found.insert(found.end(), record->live.begin(), record->live.end());
        ++listsUsed;
    }
    // A single list is already in creation order; only joined lists need sorting.
    if (listsUsed > 1) std::sort(found.begin(), found.end(), Earlier);
    return found;
}

}  // namespace holdout
