#include "platform/data/content_template.h"

#include "platform/data/compiled_tree.h"
#include "platform/data/template_library.h"

namespace holdout::data {

Object* ContentTemplate::Build(World& world) const {
    if (!tree_ && library_) {
        // The library sets this template's tree as it compiles it.
        std::string problem;
        if (!library_->CompileWhenUsed(name_, problem) && !problem.empty()) world.GetLog().Error(problem);
    }
    if (!tree_ || !tree_->complete) return nullptr;
    BuildState state;
    BuildComplete(*tree_, world, state);
    return state.objects.front();
}

}  // namespace holdout::data
