#pragma once

#include <memory>
#include <string>
#include <utility>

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

// A template with its share of a weighted draw: weight 2 comes twice as often as weight 1.
struct WeightedTemplate {
    WeightedTemplate(TemplateRef t = nullptr, int w = 1) : source(std::move(t)), weight(w) {}

    TemplateRef source;
    int weight = 1;  // 1 to 1000
};

}  // namespace holdout
