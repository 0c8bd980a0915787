#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/compiled_tree.h"
#include "platform/data/content_error.h"
#include "platform/data/content_template.h"
#include "platform/data/json_file.h"
#include "platform/data/json_file_batch.h"
#include "platform/data/tree_compiler.h"

namespace holdout::data {

using TemplateMap = std::map<std::string, std::shared_ptr<ContentTemplate>, std::less<>>;

// Every template of the content folder while it loads: reads them all, then compiles each,
// templates they are built from first, refusing a template that contains itself.
class TemplateLibrary {
public:
    // With problems, every problem is listed there and reading goes on; without, the first fails.
    // Naming fields are checked against names, when given.
    TemplateLibrary(const TypeRegistry& types, TypeProbe& probe, ProblemList* problems = nullptr,
                    const KnownNames* names = nullptr)
        : context_{types, probe, *this, {}, problems, names} {}

    // The files of templates/*.json, in name order ("templates/Gate.json").
    static std::vector<std::string> Files(const ContentFiles& files);
    // Reads and parses those files (relatives), taking them from parsed. whenCompiled: each is
    // taken as its template compiles, so that compiling begins while later files are still
    // being parsed; the first problem may then be another than reading them all first meets.
    void ReadAll(const ContentFiles& files, const std::vector<std::string>& relatives, JsonFileBatch& parsed,
                 bool whenCompiled = false);
    void CompileAll();

    // The files of the templates a scene's or template's document is built from.
    static std::vector<std::string> ContainedFiles(const nlohmann::json& document);

    CompileContext& Context() { return context_; }
    // The compiled tree an object entry is built from; fails for an unknown name or a cycle.
    std::shared_ptr<const CompiledTree> Contained(const std::string& name, const Place& at);
    // The template a template field names; fails for an unknown name.
    std::weak_ptr<const Template> Named(const std::string& name, const Place& at) const;

    // For content that loaded before, compiled when first used: runs compile, and on a problem
    // sets it (once for each) and leaves the templates being compiled broken, instead of failing.
    bool CompileLate(const std::function<void()>& compile, std::string& problem);
    // CompileLate of the template, if not yet compiled; false for an unknown name.
    bool CompileWhenUsed(const std::string& name, std::string& problem);

    TemplateMap Release();
    // The templates, kept here to compile when first built.
    TemplateMap CompileWhenBuilt();
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string display;  // the file's name in errors
        nlohmann::json document;
        std::shared_ptr<ContentTemplate> shell;
        std::shared_ptr<const CompiledTree> tree;
        std::string relative;  // its file, while not yet taken from the parsed files
        bool compiling = false;
        bool broken = false;  // while checking: unreadable or not compiled, its problem listed
    };
    Entry& Compile(const std::string& name, Entry& entry);

    CompileContext context_;
    JsonFileBatch* parsed_ = nullptr;  // from ReadAll: where compiled documents go
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> compiling_;  // outermost first
};

}  // namespace holdout::data
