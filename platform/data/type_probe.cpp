/*
 * Builds a specimen the first time a type is asked about, on one shared dormant object, and reuses
 * it for later questions.
 */
#include "platform/data/type_probe.h"

namespace holdout::data {

bool TypeProbe::Accepts(const ComponentSlotAccess& slot, const TypeDescription& type) {
    auto found = specimens_.find(&type);
    if (found == specimens_.end()) {
        if (!holder_) holder_ = world_.CreateDormantObject("type probe");
        found = specimens_.emplace(&type, type.add(*holder_)).first;
    }
    return slot.accepts(*found->second);
}

}  // namespace holdout::data
