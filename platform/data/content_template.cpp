#include "platform/data/content_template.h"

#include "platform/data/compiled_tree.h"

namespace holdout::data {

Object* ContentTemplate::Build(World& world) const {
    if (!tree_ || !tree_->complete) return nullptr;
    BuildState state;
    BuildComplete(*tree_, world, state);
    return state.objects.front();
}

}  // namespace holdout::data
