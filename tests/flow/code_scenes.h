#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout::test {

// Scenes built by code: each name maps to a function that makes the scene's dormant roots.
class CodeScenes : public SceneSource {
public:
    using Builder = std::function<void(World&)>;

    void Add(const std::string& name, Builder build) {
        names_.push_back(name);
        builders_[name] = std::move(build);
    }
    const std::vector<std::string>& SceneNames() const override { return names_; }
    bool BuildScene(World& world, const std::string& name) override {
        auto it = builders_.find(name);
        if (it == builders_.end()) return false;
        it->second(world);
        return true;
    }

private:
    std::vector<std::string> names_;
    std::map<std::string, Builder> builders_;
};

}  // namespace holdout::test
