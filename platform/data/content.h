#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_description.h"
#include "platform/core/world.h"
#include "platform/data/known_names.h"

namespace holdout {

namespace data {
struct CompiledTree;
class ContentTemplate;
struct ProblemList;
}  // namespace data

// What a start may save on content that loaded before.
struct ContentStart {
    // Whether the content of this version (see data::ContentVersion) loaded before, in this
    // program, without a problem or a warning; such content is compiled as it is built.
    std::function<bool(const std::string& version)> loadedBefore;
    // The scene built first (empty: the first of the build list), compiled while the content's
    // version is worked out.
    std::string firstScene;
};

// The game's content folder (format: content/README.md), checked in full and compiled when
// loaded, so that building a scene or a template later cannot fail half way; content that
// loaded so before is compiled as it is built (see Load). Keep it alive as long as worlds
// build from it.
class Content : public SceneSource {
public:
    // Reads build.json, every scene it lists and every template. On the first problem returns
    // null and sets error to one line: "FILE: JSON.PATH: what was expected". Fields that name
    // a scene must name one of the build list, and those naming what names holds one of those.
    // Content that start says loaded before is not checked again: each scene and template is
    // compiled when first built, so a start compiles only what its first scene needs.
    static std::unique_ptr<Content> Load(const std::string& contentDir, const TypeRegistry& types, std::string& error,
                                         const KnownNames& names = {}, const ContentStart& start = {});
    // Reads it as Load does, but lists every problem, one line each in the same form, in the
    // order found, numbers outside their field's range among them (Load only warns of those);
    // empty when Load would succeed without a warning. checked, when given, receives what was read:
    // the scenes and templates that a problem was found in build nothing, the rest as loaded.
    static std::vector<std::string> Check(const std::string& contentDir, const TypeRegistry& types,
                                          const KnownNames& names = {}, std::unique_ptr<Content>* checked = nullptr);
    ~Content() override;

    const std::vector<std::string>& SceneNames() const override { return sceneNames_; }
    // The scene's root objects, unwoken, with references resolved; false for an unknown name or
    // one a check found a problem in (or, compiled only now, one with a problem, told in the
    // world's log).
    bool BuildScene(World& world, const std::string& name) override;
    // Null for an unknown name.
    TemplateRef FindTemplate(std::string_view name) const;
    // Every component type the scene's objects carry, those of the templates they are built
    // from included; none for an unknown name.
    std::vector<const TypeDescription*> SceneTypes(const std::string& name);
    // One line for each configured number outside its field's range ("FILE: JSON.PATH: 3000
    // is outside 0–20 units/s"); such values are loaded as they stand.
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // The version of the files it was loaded from (see data::ContentVersion); recordings
    // name it, so that a replay runs on what it was made with.
    const std::string& Version() const { return version_; }

private:
    struct Compiler;

    Content();
    // overlapped: templates compile while their files are still being parsed (see
    // TemplateLibrary::ReadAll), which may meet another problem first; only for Load, and so is
    // start. False when the content is to be read again in the plain order, for its warnings.
    bool Read(const std::string& contentDir, const TypeRegistry& types, KnownNames names, data::ProblemList* problems,
              bool overlapped = false, const ContentStart& start = {});
    // The scene compiled, now if not yet; null for an unknown name or one with a problem,
    // which a scene compiled only now tells in log.
    const data::CompiledTree* Scene(const std::string& name, Log* log);
    void CompileSceneFile(const std::string& name);

    // Declared first, so that it goes last, after the templates that point to it.
    std::unique_ptr<Compiler> compiler_;
    std::string version_;
    std::vector<std::string> warnings_;
    std::vector<std::string> sceneNames_;
    bool compileWhenBuilt_ = false;  // loaded before: scenes and templates compiled when first built
    std::map<std::string, std::shared_ptr<const data::CompiledTree>, std::less<>> scenes_;
    std::map<std::string, std::shared_ptr<data::ContentTemplate>, std::less<>> templates_;
};

}  // namespace holdout
