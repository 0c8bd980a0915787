#pragma once

#include <memory>
#include <string>

namespace holdout {

class World;
class Object;

// An object template: knows how to build its object tree, unwoken, in a world. The content
// loader provides the implementation.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& Name() const = 0;
    // Builds the tree (root at its stored pose, no parent) without waking it.
    virtual Object* Build(World& world) const = 0;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace holdout
