#pragma once

#include <memory>
#include <string>

#include "platform/core/template.h"

namespace holdout::data {

struct CompiledTree;
class TemplateLibrary;

// A template file, compiled at load, or when first built for content that loaded before.
// Every template exists (by name) before any is compiled, so that template fields can name
// any of them, cycles included.
class ContentTemplate : public Template {
public:
    explicit ContentTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    // Nothing for a template a check found a problem in, or, compiled only now, one with a
    // problem, which the world's log tells.
    Object* Build(World& world) const override;
    void SetTree(std::shared_ptr<const CompiledTree> tree) { tree_ = std::move(tree); }
    // Where a template not yet compiled is compiled when first built; null: nowhere.
    void CompileWhenBuilt(TemplateLibrary* library) { library_ = library; }

private:
    std::string name_;
    std::shared_ptr<const CompiledTree> tree_;
    TemplateLibrary* library_ = nullptr;
};

}  // namespace holdout::data
