/*
 * Pins down which content is refused and the exact words used to refuse it. Tests write JSON files
 * into a temporary folder and read them back with a registry of test types. Load stops at the
 * first problem, returning null and one line of error; Check carries on, returns a list of
 * problems, and can hand over what it managed to read. Single faults go in a table whose entries
 * are laid over a small valid base and run through one parameterised test, while faults that
 * affect one another have tests of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/data/content.h"
#include "temp_content.h"
#include "test_types.h"

namespace holdout::test {
namespace {

// Stands in place of a file's text to say that the file must not be written. It is compared by
// content, so no case can use this text as real file content.
constexpr const char* kMissing = "<missing>";

// Valid content; each case replaces or removes some files of it.
const std::map<std::string, std::string> kValid = {
    {"build.json", R"({"scenes": ["Arena"]})"},
    {"templates/Door.json", R"({"name": "Door", "components": [{"type": "Target"}], "children": [
        {"name": "Spawn", "components": [{"type": "Probe", "follow": "."}]}]})"},
    {"scenes/Arena.json", R"({"objects": [{"name": "Gun"}]})"},
};

// A scene of a gun whose probe has the given fields, a door, a bare wall and two twins.
std::string ProbeScene(const std::string& fields) {
    // The given text is spliced in straight after a comma, so it must hold at least one complete
    // field or the JSON itself breaks. The other objects serve the reference cases: Doors/Door1
    // comes from the Door template and has a Target, its child Spawn has a Probe but no Target,
    // Wall has no components, and the two Twins make the path 'Twin' ambiguous. Gun must stay
    // first, because kField points at objects[0].components[0].
    return R"({"objects": [
      {"name": "Gun", "components": [{"type": "Probe", )" +
           fields + R"(}]},
      {"name": "Doors", "children": [{"name": "Door1", "template": "Door"}]},
      {"name": "Wall"}, {"name": "Twin"}, {"name": "Twin"}
    ]})";
}

// One entry of the table: what to change in the valid base, and the error that change must
// produce. A new kind of refusal usually needs just another entry, not another test.
struct BadContent {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters GoogleTest accepts there, such as letters and digits.
    const char* label;
    // Paths are relative to the content folder. A path already in kValid replaces that file, a new
    // path adds one, and kMissing as the text leaves the file out.
    std::map<std::string, std::string> files;
    // Compared as a whole, not as a prefix. Lines and columns count from 1 but list indices from
    // 0: in JsonSyntax the third line is four spaces and then {"name": }, which puts the stray
    // brace at column 14.
    std::string error;
};

// Where ProbeScene puts the caller's fields. It ends in a dot so that a field name can follow
// directly. These strings must stay above kCases, which is built from them when the program
// starts: namespace-scope objects in one source file are initialised in the order they are
// defined.
const std::string kField = "content/scenes/Arena.json: objects[0].components[0].";
// Ends just before the quoted name, which the case adds. In this ordinary literal '\\' is a single
// backslash. The raw JSON in SceneNameWithBackslash also has two, but there it is the JSON parser
// that turns a\\b into a\b, so both sides end up with one.
const std::string kNotPlainScene = "expected a plain scene name (no '/', '\\', '..' or leading '.'), not ";
// The same rule for templates. It covers names used in objects and fields and also names taken
// from files: templates/.Door.json is refused as '.Door', with the extension removed.
const std::string kNotPlainTemplate = "expected a plain template name (no '/', '\\', '..' or leading '.'), not ";

// An object nested `levels` deep, each level a single child; `innermost` goes on the last.
std::string Nested(int levels, const std::string& innermost = "") {
    // Builds the opening and closing halves side by side and joins them around innermost.
    // Nested(2) gives {"name": "o", "children": [{"name": "o"}]}. The limit is 64 levels, so
    // Nested(65) is the smallest tree that breaks it.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        // The first object has no list around it; each later one first opens a children list
        // inside the object before it, which is still unclosed.
        open += std::string(i ? R"(, "children": [)" : "") + R"({"name": "o")";
        // The first brace closes the deepest object, and each later pair closes a list and then
        // the object that holds it. For two levels close is }]}.
        close += i ? "]}" : "}";
    }
    // innermost lands inside the deepest object, right after its name, so text passed here has to
    // begin with a comma. TemplateMakesTheTreeTooDeep uses this to hang a 40-level template under
    // 30 plain levels: 70 in all, although neither file is too deep by itself.
    return open + innermost + close;
}

// A template whose root has `count` children, each built from childTemplate if one is given.
std::string Wide(const std::string& name, int count, const std::string& childTemplate = "") {
    // An object that names a template becomes that template's root instead of holding it as a
    // child, so it adds no object of its own. A Row of 400 children is therefore 401 objects
    // wherever it is used.
    std::string child = childTemplate.empty() ? R"({"name": "c"})"
                                              : R"({"name": "c", "template": ")" + childTemplate + "\"}";
    std::string children;
    // Grid repeats Row through this list. After 249 children it stands for 1 + 249 * 401 = 99850
    // objects, and the next brings it to 100251, past the limit of 100000. That is why the error
    // names children[249], the 250th child.
    for (int i = 0; i < count; ++i) children += (i ? ", " : "") + child;
    // The name is pasted in without escaping, so it must be plain text with no quotes or
    // backslashes.
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

std::string ChildPath(int levels) {
    // The argument counts steps below the root, not levels: ChildPath(0) is the root itself, and
    // ChildPath(64) is the object at level 65, the first one too deep in Nested(65). When a
    // template makes the tree too deep, the path stops at the object naming it, here
    // ChildPath(30).
    std::string path = "objects[0]";
    for (int i = 0; i < levels; ++i) path += ".children[0]";
    return path;
}

// Order of work is part of what is tested: in TemplateFilesAreReadBeforeAnyCompiles, Alpha has an
// unknown type but the error is Zulu's bad syntax, since template files are parsed before any is
// compiled. The integer cases sit outside 32 bits on purpose. Cut down to 32 bits, -2147483649
// would wrap to 2147483647 and pass as a valid count, so the range has to be checked on the wider
// value.
const BadContent kCases[] = {
    {"MissingBuildList", {{"build.json", kMissing}}, "content/build.json: cannot read the file (no such file)"},
    {"ObjectsNestTooDeep",
     {{"scenes/Arena.json", R"({"objects": [)" + Nested(65) + "]}"}},
     "content/scenes/Arena.json: " + ChildPath(64) + ": objects nest deeper than 64 levels"},
    {"TemplateMakesTheTreeTooDeep",
     {{"templates/Tall.json", Nested(40)},
      {"scenes/Arena.json",
       R"({"objects": [)" + Nested(30, R"(, "children": [{"name": "t", "template": "Tall"}])") + "]}"}},
     "content/scenes/Arena.json: " + ChildPath(30) + ": objects nest deeper than 64 levels"},

    {"TemplatesMultiplyPastTheObjectLimit",
     {{"templates/Row.json", Wide("Row", 400)}, {"templates/Grid.json", Wide("Grid", 400, "Row")}},
     "content/templates/Grid.json: children[249]: the template would build more than 100000 objects"},
    {"MissingScene",
     {{"build.json", R"({"scenes": ["Arena", "Ghost"]})"}},
     "content/scenes/Ghost.json: cannot read the file (no such file)"},
    {"JsonSyntax",
     {{"scenes/Arena.json", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}"}},
     "content/scenes/Arena.json: line 3, column 14: expected valid JSON (unexpected '}'; expected '[', '{', or a "
     "literal)"},
    {"NumberBeyondADouble",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})"}},
     "content/scenes/Arena.json: expected valid JSON (number overflow parsing '1e400')"},
    {"JsonSyntaxInTemplate",
     {{"templates/Door.json", R"({"name": "Door",})"}},
     "content/templates/Door.json: line 1, column 17: expected valid JSON (unexpected '}'; expected string "
     "literal)"},
    {"TemplateFilesAreReadBeforeAnyCompiles",
     {{"templates/Alpha.json", R"({"name": "Alpha", "components": [{"type": "Jetpack"}]})"},
      {"templates/Zulu.json", R"({"name": "Zulu",})"}},
     "content/templates/Zulu.json: line 1, column 17: expected valid JSON (unexpected '}'; expected string "
     "literal)"},
    {"BuildListNotAnObject",
     {{"build.json", R"(["Arena"])"}},
     R"(content/build.json: expected an object {"scenes": [...]})"},
    {"BuildListWithoutScenes",
     {{"build.json", R"({"scenes": []})"}},
     "content/build.json: scenes: expected a list of one or more scene names"},
    {"SceneNameNotAString",
     {{"build.json", R"({"scenes": [3]})"}},
     "content/build.json: scenes[0]: expected a scene name"},
    {"SceneNameWithSlash",
     {{"build.json", R"({"scenes": ["Arena", "../Arena"]})"}},
     "content/build.json: scenes[1]: " + kNotPlainScene + "'../Arena'"},
    {"SceneNameWithBackslash",
     {{"build.json", R"({"scenes": ["a\\b"]})"}},
     "content/build.json: scenes[0]: " + kNotPlainScene + "'a\\b'"},
    {"SceneNameWithDots",
     {{"build.json", R"({"scenes": ["a..b"]})"}},
     "content/build.json: scenes[0]: " + kNotPlainScene + "'a..b'"},
    {"SceneNameWithLeadingDot",
     {{"build.json", R"({"scenes": [".Arena"]})"}},
     "content/build.json: scenes[0]: " + kNotPlainScene + "'.Arena'"},
    {"SceneNameEmpty",
     {{"build.json", R"({"scenes": [""]})"}},
     "content/build.json: scenes[0]: " + kNotPlainScene + "''"},
    {"DuplicateScene",
     {{"build.json", R"({"scenes": ["Arena", "Arena"]})"}},
     "content/build.json: scenes[1]: scene 'Arena' is listed twice"},
    {"SceneNotAnObject",
     {{"scenes/Arena.json", "[]"}},
     R"(content/scenes/Arena.json: expected an object {"objects": [...]})"},
    {"SceneObjectsNotAList",
     {{"scenes/Arena.json", R"({"objects": {}})"}},
     "content/scenes/Arena.json: objects: expected a list of objects"},
    {"SceneUnknownKey",
     {{"scenes/Arena.json", R"({"objects": [], "objcts": []})"}},
     "content/scenes/Arena.json: objcts: unknown key; a scene has only objects"},
    {"ObjectNotAnObject",
     {{"scenes/Arena.json", R"({"objects": ["Gun"]})"}},
     R"(content/scenes/Arena.json: objects[0]: expected an object {"name": ...})"},
    {"MissingName",
     {{"scenes/Arena.json", R"({"objects": [{"tag": "Player"}]})"}},
     "content/scenes/Arena.json: objects[0].name: expected a string"},
    {"NameNotAString",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "children": [{"name": 7}]}]})"}},
     "content/scenes/Arena.json: objects[0].children[0].name: expected a string"},
    {"UnknownObjectKey",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})"}},
     "content/scenes/Arena.json: objects[0].postion: unknown key; an object has name, tag, layer, active, "
     "position, rotation, scale, template, components and children; did you mean 'position'?"},
    {"LayerOutOfRange",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "layer": 32}]})"}},
     "content/scenes/Arena.json: objects[0].layer: expected a layer from 0 to 31"},
    {"LayerBeyondAnInteger",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "layer": 3000000000}]})"}},
     "content/scenes/Arena.json: objects[0].layer: expected a layer from 0 to 31"},
    {"LayerNegative",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "layer": -2147483649}]})"}},
     "content/scenes/Arena.json: objects[0].layer: expected a layer from 0 to 31"},
    {"LayerNotANumber",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "layer": "2"}]})"}},
     "content/scenes/Arena.json: objects[0].layer: expected a layer from 0 to 31"},
    {"PositionNotAVector",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "position": [0, 0]}]})"}},
     "content/scenes/Arena.json: objects[0].position: expected a 3-vector [x, y, z]"},
    {"ComponentNotAnObject",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "components": ["Probe"]}]})"}},
     R"(content/scenes/Arena.json: objects[0].components[0]: expected a component {"type": ...})"},
    {"UnknownComponentType",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "components": [{"type": "Jetpack"}]}]})"}},
     "content/scenes/Arena.json: objects[0].components[0].type: unknown component type 'Jetpack'"},
    {"UnknownField",
     {{"scenes/Arena.json", ProbeScene(R"("spwnTime": 2)")}},
     kField + "spwnTime: no field 'spwnTime' on Probe"},
    {"WorkingField",
     {{"scenes/Arena.json", ProbeScene(R"("_elapsed": 2)")}},
     kField + "_elapsed: '_elapsed' is a working field of Probe"},
    {"BoolGivenNumber", {{"scenes/Arena.json", ProbeScene(R"("flag": 1)")}}, kField + "flag: expected a boolean"},
    {"FloatGivenString",
     {{"scenes/Arena.json", ProbeScene(R"("speed": "fast")")}},
     kField + "speed: expected a number"},
    {"IntGivenFraction", {{"scenes/Arena.json", ProbeScene(R"("count": 2.5)")}}, kField + "count: expected an integer"},
    {"IntOutOfRange",
     {{"scenes/Arena.json", ProbeScene(R"("count": 3000000000)")}},
     kField + "count: expected an integer from -2147483648 to 2147483647"},
    {"IntBelowRange",
     {{"scenes/Arena.json", ProbeScene(R"("count": -2147483649)")}},
     kField + "count: expected an integer from -2147483648 to 2147483647"},
    {"StringGivenList", {{"scenes/Arena.json", ProbeScene(R"("label": ["a"])")}}, kField + "label: expected a string"},
    {"VectorTooLong",
     {{"scenes/Arena.json", ProbeScene(R"("offset": [1, 2, 3, 4])")}},
     kField + "offset: expected a 3-vector [x, y, z]"},
    {"RotationNotNumbers",
     {{"scenes/Arena.json", ProbeScene(R"("turn": [0, "90", 0])")}},
     kField + "turn: expected a rotation [x, y, z] in degrees"},
    {"ColourOutOfRange",
     {{"scenes/Arena.json", ProbeScene(R"("tint": [255, 0, 0])")}},
     kField + "tint: expected a colour [r, g, b] or [r, g, b, a] with values from 0 to 1"},
    {"ListElementOfWrongKind",
     {{"scenes/Arena.json", ProbeScene(R"("counts": [1, 2.5])")}},
     kField + "counts[1]: expected an integer"},
    {"ListNotAList",
     {{"scenes/Arena.json", ProbeScene(R"("points": [1, 2, 3])")}},
     kField + "points[0]: expected a 3-vector [x, y, z]"},
    {"ObjectPathNotAString",
     {{"scenes/Arena.json", ProbeScene(R"("follow": 3)")}},
     kField + "follow: expected an object path"},
    {"ObjectPathNotFound",
     {{"scenes/Arena.json", ProbeScene(R"("follow": "Doors/Door9")")}},
     kField + "follow: no object 'Doors/Door9' in the scene"},
    {"ObjectPathWithEmptySegment",
     {{"scenes/Arena.json", ProbeScene(R"("follow": "Doors//Door1")")}},
     kField + "follow: no object 'Doors//Door1' in the scene"},
    {"ObjectPathAmbiguous",
     {{"scenes/Arena.json", ProbeScene(R"("waypoints": ["Wall", "Twin"])")}},
     kField + "waypoints[1]: 'Twin' matches more than one object"},
    {"ObjectPathNotFoundInTemplate",
     {{"templates/Door.json", R"({"name": "Door", "children": [{"name": "Spawn", "components": [
        {"type": "Probe", "follow": "Muzle"}]}]})"}},
     "content/templates/Door.json: children[0].components[0].follow: no object 'Muzle' in the template"},
    {"ComponentReferenceToObjectWithoutIt",
     {{"scenes/Arena.json", ProbeScene(R"("target": "Wall")")}},
     kField + "target: object 'Wall' has no Target"},
    {"ComponentListReferenceToObjectWithoutIt",
     {{"scenes/Arena.json", ProbeScene(R"("targets": ["Doors/Door1", "Doors/Door1/Spawn"])")}},
     kField + "targets[1]: object 'Doors/Door1/Spawn' has no Target"},
    {"UnknownTemplateForObject",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A"}, {"name": "W", "template": "Windoe"}]})"}},
     "content/scenes/Arena.json: objects[1].template: unknown template 'Windoe'"},
    {"UnknownTemplateInField",
     {{"scenes/Arena.json", ProbeScene(R"("spawn": "Bulet")")}},
     kField + "spawn: unknown template 'Bulet'"},
    {"UnknownTemplateInList",
     {{"scenes/Arena.json", ProbeScene(R"("spawns": ["Door", "Bulet"])")}},
     kField + "spawns[1]: unknown template 'Bulet'"},
    {"UnknownTemplateInWeightedList",
     {{"scenes/Arena.json", ProbeScene(R"("draws": ["Door", {"template": "Bulet", "weight": 2}])")}},
     kField + "draws[1].template: unknown template 'Bulet'"},
    {"WeightBelowOne",
     {{"scenes/Arena.json", ProbeScene(R"("draws": [{"template": "Door", "weight": 0}])")}},
     kField + "draws[0].weight: expected a whole number from 1 to 1000, not 0"},
    {"WeightNotWhole",
     {{"scenes/Arena.json", ProbeScene(R"("draws": [{"template": "Door", "weight": 0.5}])")}},
     kField + "draws[0].weight: expected a whole number"},
    {"WeightedEntryUnknownKey",
     {{"scenes/Arena.json", ProbeScene(R"("draws": [{"template": "Door", "chance": 2}])")}},
     kField + "draws[0].chance: unknown key; an entry has template and weight"},
    {"WeightedEntryWithoutTemplate",
     {{"scenes/Arena.json", ProbeScene(R"("draws": [{"weight": 2}])")}},
     kField + "draws[0].template: expected a template name"},
    {"TemplateNameWithSlash",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A"}, {"name": "W", "template": "../Door"}]})"}},
     "content/scenes/Arena.json: objects[1].template: " + kNotPlainTemplate + "'../Door'"},
    {"TemplateFieldNameWithBackslash",
     {{"scenes/Arena.json", ProbeScene(R"("spawn": "templates\\Door")")}},
     kField + "spawn: " + kNotPlainTemplate + "'templates\\Door'"},
    {"TemplateFileWithLeadingDot",
     {{"templates/.Door.json", R"({"name": "Door"})"}},
     "content/templates/.Door.json: " + kNotPlainTemplate + "'.Door'"},
    {"TemplateNotAnObject",
     {{"templates/Door.json", R"([{"name": "Door"}])"}},
     R"(content/templates/Door.json: expected an object {"name": ...})"},
    {"TemplateContainingItself",
     {{"templates/Door.json", R"({"name": "Door", "children": [{"name": "Inner", "template": "Door"}]})"}},
     "content/templates/Door.json: children[0].template: template cycle: Door -> Door"},
    {"TemplateCycle",
     {{"templates/A.json", R"({"name": "A", "children": [{"name": "b", "template": "B"}]})"},
      {"templates/B.json", R"({"name": "B", "template": "A"})"}},
     "content/templates/B.json: template: template cycle: A -> B -> A"},
    {"ListenersNotAList",
     {{"scenes/Arena.json", ProbeScene(R"("onHit": {"target": "Wall"})")}},
     kField + R"(onHit: expected a list of {"target", "component", "operation"})"},
    {"ListenerNotAnObject",
     {{"scenes/Arena.json", ProbeScene(R"("onHit": ["Wall"])")}},
     kField + R"(onHit[0]: expected a listener {"target", "component", "operation"})"},
    {"ListenerMissingOperation",
     {{"scenes/Arena.json", ProbeScene(R"("onHit": [{"target": "Doors/Door1", "component": "Target"}])")}},
     kField + "onHit[0].operation: expected a string"},
    {"ListenerTargetNotFound",
     {{"scenes/Arena.json",
       ProbeScene(R"("onHit": [{"target": "Nobody", "component": "Target", "operation": "Hit"}])")}},
     kField + "onHit[0].target: no object 'Nobody' in the scene"},
    {"ListenerUnknownComponentType",
     {{"scenes/Arena.json",
       ProbeScene(R"("onHit": [{"target": "Doors/Door1", "component": "Targt", "operation": "Hit"}])")}},
     kField + "onHit[0].component: unknown component type 'Targt'"},
    {"ListenerUnknownOperation",
     {{"scenes/Arena.json",
       ProbeScene(R"("onHit": [{"target": "Doors/Door1", "component": "Target", "operation": "Hitt"}])")}},
     kField + "onHit[0].operation: Target has no operation 'Hitt'"},
    {"ListenerTargetWithoutTheComponent",
     {{"scenes/Arena.json", ProbeScene(R"("onHit": [{"target": "Wall", "component": "Target", "operation": "Hit"}])")}},
     kField + "onHit[0].target: object 'Wall' has no Target"},
    {"ListenerUnknownKey",
     {{"scenes/Arena.json",
       ProbeScene(R"("onHit": [{"target": "Wall", "component": "Target", "operation": "Hit", "delay": 1}])")}},
     kField + "onHit[0].delay: unknown key; a listener has target, component and operation"},
    // Names and keys holding control characters are quoted with them escaped: still one line.
    {"ControlCharacterInKey",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "na\nme": "B"}]})"}},
     R"(content/scenes/Arena.json: objects[0]."na\nme": unknown key; an object has name, tag, layer, active, )"
     "position, rotation, scale, template, components and children; did you mean 'name'?"},
    {"ControlCharacterInFieldName",
     {{"scenes/Arena.json", ProbeScene(R"("sp\u0007eed": 1)")}},
     kField + R"("sp\u0007eed": no field '"sp\u0007eed"' on Probe; did you mean 'speed'?)"},
    {"ControlCharacterInComponentType",
     {{"scenes/Arena.json", R"({"objects": [{"name": "A", "components": [{"type": "Jet\r\npack"}]}]})"}},
     R"(content/scenes/Arena.json: objects[0].components[0].type: unknown component type '"Jet\r\npack"')"},
    {"ControlCharacterInObjectPath",
     {{"scenes/Arena.json", ProbeScene(R"("follow": "Doors/\tDoor1")")}},
     kField + R"(follow: no object '"Doors/\tDoor1"' in the scene)"},
    {"ControlCharacterInTemplateName",
     {{"scenes/Arena.json", ProbeScene(R"("spawn": "Do\u001bor")")}},
     kField + R"(spawn: unknown template '"Do\u001bor"'; did you mean 'Door'?)"},
    {"ControlCharacterInBadJson",
     {{"scenes/Arena.json", "\x7f"}},
     R"(content/scenes/Arena.json: line 1, column 1: expected valid JSON ("invalid literal; last read: '\u007f'"))"},
    {"ControlCharacterInSceneName",
     {{"build.json", R"({"scenes": ["Arena", "Arena\n"]})"}},
     R"("content/scenes/Arena\n.json": cannot read the file (no such file))"},
};

// Needs no members, because each case builds its folder, registry and error string inside the test
// body and shares nothing with the next.
class RefusedContent : public ::testing::TestWithParam<BadContent> {};

// Lays the case's files over the valid base, writes the result to a fresh folder and loads it.
// Since the base loads cleanly, the error can only come from what the case changed.
TEST_P(RefusedContent, LoadStopsWithOneLineAndNothing) {
    TempContent folder;
    // A copy, so that one case's changes do not reach the next.
    std::map<std::string, std::string> files = kValid;
    // Assigning through the index both replaces and adds, which lets TemplateCycle bring in A.json
    // and B.json while Door.json stays as it was.
    for (const auto& [path, text] : GetParam().files) files[path] = text;
    for (const auto& [path, text] : files) {
        // Skipping the write is what makes a file missing, since the folder starts without it.
        if (text != kMissing) folder.Write(path, text);
    }
    TypeRegistry types = TestTypes();
    std::string error;
    std::unique_ptr<Content> content = Content::Load(folder.Dir(), types, error);
    // A refused load hands back nothing at all, not the part read before the problem.
    EXPECT_EQ(content, nullptr);
    // Exact equality also catches a second line or a trailing newline.
    EXPECT_EQ(error, GetParam().error);
}

// Names each test after its label instead of its index, as in
// Cases/RefusedContent.LoadStopsWithOneLineAndNothing/MissingScene, so a case can be picked with a
// filter and keeps its name when entries are inserted above it.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Elsewhere the messages begin with content/ and do not show the temporary path. Here the last
// part of the path is scenes, so the full path must appear as it was passed in.
TEST(ContentErrors, FolderNotNamedContentIsShownAsGiven) {
    TempContent folder;
    TypeRegistry types = TestTypes();
    std::string error;
    // Nothing has been written to the folder, so build.json is certain to be absent under this
    // path.
    std::string dir = folder.Dir() + "/scenes";
    EXPECT_EQ(Content::Load(dir, types, error), nullptr);
    EXPECT_EQ(error, dir + "/build.json: cannot read the file (no such file)");
}

// Guards the table above: if the base or ProbeScene were refused by itself, cases could stop on
// that fault and not on their own.
TEST(ContentErrors, TheValidBaseLoads) {
    TempContent folder;
    for (const auto& [path, text] : kValid) folder.Write(path, text);
    TypeRegistry types = TestTypes();
    std::string error;
    // The error is streamed so that a failure shows why the base was refused.
    EXPECT_NE(Content::Load(folder.Dir(), types, error), nullptr) << error;
    // Every field case's scene is valid with a harmless field.
    folder.Write("scenes/Arena.json", ProbeScene(R"("count": 1, "follow": null, "target": null, "spawn": null)"));
    // This also shows that null is accepted for an object path, a component reference and a
    // template name alike, and that two objects sharing a name are no problem until a path has to
    // choose between them.
    EXPECT_NE(Content::Load(folder.Dir(), types, error), nullptr) << error;
}

// One folder holds several faults along with references that depend on the faulty parts. The list
// must name each cause once, without repeating it for whatever was built on it.
TEST(ContentCheck, ListsEveryProblemAtOnceAndGoesOnPastEach) {
    TempContent folder;
    for (const auto& [path, text] : kValid) folder.Write(path, text);
    folder.Write("templates/Broken.json", "{");
    // Good parts sit beside bad ones to show that reading goes on. In B the unknown type does not
    // stop the valid Probe after it. In E the unknown key does not drop the object, so its child F
    // is still built from Door and G's path E/F/Spawn still resolves. Gun's faults are expected by
    // field name, count before sped, though sped is written first.
    folder.Write("scenes/Arena.json", R"({"objects": [
      {"name": "Gun", "components": [{"type": "Probe", "sped": 1, "count": "two"}]},
      {"name": "B", "components": [{"type": "Prob"}, {"type": "Probe", "follow": "Gun"}]},
      {"name": "C", "template": "Broken"},
      {"name": "D", "components": [{"type": "Probe", "follow": "C/Inside"}]},
      {"name": "E", "colour": [1, 0, 0], "children": [{"name": "F", "template": "Door"}]},
      {"name": "G", "components": [{"type": "Probe", "follow": "E/F/Spawn"}]}
    ]})");
    TypeRegistry types = TestTypes();
    // A path into an object whose template failed is not listed again; the rest go on.
    EXPECT_THAT(
        Content::Check(folder.Dir(), types),
        ::testing::ElementsAre(
            ::testing::StartsWith("content/templates/Broken.json: line 1, column 2: expected valid JSON"),
            kField + "count: expected an integer", kField + "sped: no field 'sped' on Probe; did you mean 'speed'?",
            "content/scenes/Arena.json: objects[1].components[0].type: unknown component type 'Prob'; did "
            "you mean 'Probe'?",
            ::testing::StartsWith("content/scenes/Arena.json: objects[4].colour: unknown key; ")));
    // Load on the same folder must report the problem that heads the list. Broken.json comes first
    // because templates are read ahead of scenes.
    std::string error;
    EXPECT_EQ(Content::Load(folder.Dir(), types, error), nullptr);
    EXPECT_THAT(error, ::testing::StartsWith("content/templates/Broken.json: "));
}

// Naming fields hold names of what is there: sounds and clips as the program knows them, scenes
// of the build list. Every bad name is listed, with the near name or else every name.
TEST(ContentCheck, NamingFieldsNameWhatIsThere) {
    TempContent folder;
    for (const auto& [path, text] : kValid) folder.Write(path, text);
    // A clip entry may have the form key=clip, and then only the part after the equals sign is
    // looked up: 'Reload=Relaod' is refused for 'Relaod'. An entry with no equals sign is looked
    // up whole, so 'Idle' is refused and 'Reload' accepted. An empty clip list is valid.
    folder.Write("scenes/Arena.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Cue", "sound": "shot_pistl", "clips": ["Fire=PistolFire", "Reload=Relaod", "Idle"], "next": "Arena"}]},
      {"name": "B", "components": [{"type": "Cue", "sound": "zzz", "clips": [], "next": "Areena"}]},
      {"name": "C", "components": [{"type": "Cue", "sound": "", "clips": ["Reload"]}]}
    ]})");
    // The message lists the names in the order given here, shot_pistol before reload, so
    // reordering them changes the expected text.
    const KnownNames names{{FieldUse::Sound, {"shot_pistol", "reload"}}, {FieldUse::Clip, {"PistolFire", "Reload"}}};
    TypeRegistry types = TestTypes();
    // Stops inside the bracket, so each expected line begins with the object's index and closes
    // the bracket itself.
    const std::string at = "content/scenes/Arena.json: objects[";
    EXPECT_THAT(
        Content::Check(folder.Dir(), types, names),
        ::testing::ElementsAre(at + "0].components[0].clips[1]: no clip 'Relaod'; did you mean 'Reload'?",
                               at + "0].components[0].clips[2]: no clip 'Idle'; the clips are PistolFire, Reload",
                               at + "0].components[0].sound: no sound 'shot_pistl'; did you mean 'shot_pistol'?",
                               at + "1].components[0].next: no scene 'Areena'; did you mean 'Arena'?",
                               at + "1].components[0].sound: no sound 'zzz'; the sounds are shot_pistol, reload"));
    // With the same names, Load must stop at the line that Check lists first.
    std::string error;
    EXPECT_EQ(Content::Load(folder.Dir(), types, error, names), nullptr);
    EXPECT_EQ(error, at + "0].components[0].clips[1]: no clip 'Relaod'; did you mean 'Reload'?");
    // Sounds and clips are looked up only when the names are given; scenes always.
    EXPECT_THAT(Content::Check(folder.Dir(), types),
                ::testing::ElementsAre(at + "1].components[0].next: no scene 'Areena'; did you mean 'Arena'?"));
}

// What a check read can be built where nothing was found wrong; a scene or template with a
// problem in it, or built from a template with one, builds nothing rather than part of itself.
TEST(ContentCheck, OnlyWhatHadNoProblemBuilds) {
    // Four faulty or dependent pieces, but only two problems: Bad has a misspelt field and Broken
    // refers to an object that is not there.
    TempContent folder;
    folder.Write("build.json", R"({"scenes": ["Clean", "Broken", "Holder"]})");
    folder.Write("templates/Door.json", R"({"name": "Door", "components": [{"type": "Target"}]})");
    folder.Write("templates/Bad.json", R"({"name": "Bad", "components": [{"type": "Target", "helth": 1}]})");
    // Clean names the faulty template Bad in a field but is not built from it, so it still counts
    // as having no problem and must load.
    folder.Write("scenes/Clean.json", R"({"objects": [{"name": "A", "template": "Door"},
      {"name": "B", "components": [{"type": "Probe", "spawn": "Bad"}]}]})");
    folder.Write("scenes/Broken.json",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nobody"}]}]})");
    // Holder has no fault of its own and adds nothing to the list, but its object is built from
    // Bad, so it must not load either.
    folder.Write("scenes/Holder.json", R"({"objects": [{"name": "A", "template": "Bad"}]})");
    TypeRegistry types = TestTypes();
    // Declared before world, and so destroyed after it, because world is given a pointer to this
    // content as its scene source.
    std::unique_ptr<Content> checked;
    // The empty third argument gives no known sounds or clips. The fourth receives the content
    // even though problems were found, where Load would return null.
    EXPECT_EQ(Content::Check(folder.Dir(), types, {}, &checked).size(), 2u);
    // ASSERT ends the test here on null; the lines below dereference the pointer.
    ASSERT_NE(checked, nullptr);
    World world;
    world.GetLog().SetEcho(false);
    world.SetSceneSource(checked.get());
    EXPECT_TRUE(world.LoadSceneNow("Clean"));
    EXPECT_NE(world.Find("A"), nullptr);
    // The result is null, not a Target that merely lacks the misspelt field. Door, read in the
    // same check, still builds.
    EXPECT_EQ(world.Instantiate(checked->FindTemplate("Bad")), nullptr);
    EXPECT_NE(world.Instantiate(checked->FindTemplate("Door")), nullptr);
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_FALSE(world.LoadSceneNow("Holder"));
}

// The base gives an empty list, so in the tests above that start from it, every listed problem
// comes from the files they add or replace.
TEST(ContentCheck, ValidContentHasNoProblems) {
    TempContent folder;
    for (const auto& [path, text] : kValid) folder.Write(path, text);
    TypeRegistry types = TestTypes();
    EXPECT_THAT(Content::Check(folder.Dir(), types), ::testing::IsEmpty());
}

}  // namespace
}  // namespace holdout::test
