#pragma once

#include <memory>
#include <string>

#include "platform/core/template.h"

namespace holdout::data {

struct CompiledTree;

// A template file, compiled at load. Every template exists (by name) before any is compiled,
// so that template fields can name any of them, cycles included.
class ContentTemplate : public Template {
public:
    explicit ContentTemplate(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    // Nothing for a template a check found a problem in.
    Object* Build(World& world) const override;
    void SetTree(std::shared_ptr<const CompiledTree> tree) { tree_ = std::move(tree); }

private:
    std::string name_;
    std::shared_ptr<const CompiledTree> tree_;
};

}  // namespace holdout::data
