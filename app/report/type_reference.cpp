/*
 * Renders the descriptions of component types as JSON, as aligned terminal text and as a Markdown
 * document. The three public functions share Rows, which pairs each field with its default value,
 * and the small helpers that word a field's role, use and note. The JSON and text forms skip a
 * name the registry does not know, so a caller that wants an error must check the names first. The
 * Markdown form takes its names from the registry itself.
 */
#include "app/report/type_reference.h"

#include <algorithm>
#include <sstream>

#include "platform/core/world.h"
#include "platform/data/field_json.h"

namespace holdout {

namespace {

using nlohmann::json;

// One field as the reference shows it.
struct FieldRow {
    // Points into the TypeDescription given to Rows, so a row must not outlive that description.
    const FieldDescription* field;
    json defaultValue;  // null for a type that cannot be made
};

// A type's fields with their defaults, read from a component made for the purpose and never woken.
std::vector<FieldRow> Rows(const TypeDescription& type) {
    // A private world that ends with this function. The defaults are turned into JSON before that,
    // so no row refers to the component.
    World world;
    Object* holder = world.CreateDormantObject("Defaults");
    // A type without an add function cannot be made; its fields are still listed, each with a null
    // default.
    Component* made = type.add ? type.add(*holder) : nullptr;
    std::vector<FieldRow> rows;
    for (const FieldDescription& field : type.fields) {
        rows.push_back({&field, made ? FieldToJson(field, *made) : json()});
    }
    return rows;
}

// Works for operations, receivers and routines alike, since it uses only the keys; the names come
// in the map's own order.
std::vector<std::string> Keys(const auto& map) {
    std::vector<std::string> keys;
    for (const auto& [key, unused] : map) keys.push_back(key);
    return keys;
}

const char* RoleName(FieldRole role) { return role == FieldRole::Configured ? "configured" : "working"; }

// What a name in the field names, or what its points are for, as a phrase: "names a sound".
std::string UseText(FieldUse use) {
    // An empty result tells Meaning that there is nothing to put before the note.
    if (use == FieldUse::Plain) return {};
    // These two hold places rather than the name of something, so "names a" would not fit them.
    if (use == FieldUse::SpawnPoints || use == FieldUse::SupplyPoints) return std::string(FieldUseName(use));
    return std::string("names a ") + FieldUseName(use);
}

// The note, with what the field names ahead of it.
std::string Meaning(const FieldDescription& field) {
    std::string use = UseText(field.use);
    if (use.empty()) return field.note;
    // With both parts present they join as "names a sound; " followed by the note.
    return field.note.empty() ? use : use + "; " + field.note;
}

// For a terminal or table cell, where a bare null would say less; a string default keeps its JSON
// quotes.
std::string DefaultText(const json& value) { return value.is_null() ? "none" : value.dump(); }

// Characters, not bytes, so that "–" takes one column.
size_t Width(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10 and are not counted. The dash above is three
    // bytes, two of them continuations, so it counts as 1.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, size_t width) {
    // The comparison comes first because the widths are unsigned: subtracting a wider text would
    // wrap to a huge count.
    return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

std::string Joined(const std::vector<std::string>& items, const std::string& quote) {
    std::string text;
    // The separator goes before each item but the first, so a and b with quote ' give 'a', 'b'.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + quote + item + quote;
    return text;
}

// A table cell: a bar inside would end it.
std::string Cell(const std::string& text) {
    std::string cell;
    for (char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

// A line each for the operations, message receivers and named routines that the type has.
void CallableLines(const TypeDescription& type, const std::string& prefix, const std::string& quote,
                   std::ostream& out) {
    // The names are copied into vectors here, so the three maps, whatever their types, can go
    // through one loop.
    const std::pair<const char*, std::vector<std::string>> lists[] = {
        {"operations", Keys(type.operations)}, {"receivers", Keys(type.receivers)}, {"routines", Keys(type.routines)}};
    for (const auto& [title, names] : lists) {
        if (!names.empty()) out << prefix << title << ": " << Joined(names, quote) << '\n';
    }
}

}  // namespace

json TypeReferenceJson(const TypeRegistry& types, const std::vector<std::string>& names) {
    json reference = json::object();
    for (const std::string& name : names) {
        const TypeDescription* type = types.Find(name);
        // An unknown name gets no key at all, rather than an empty entry.
        if (!type) continue;
        json fields = json::array();
        for (const FieldRow& row : Rows(*type)) {
            const FieldDescription& f = *row.field;
            json field = {{"name", f.name},
                          {"kind", FieldKindLabel(f.kind)},
                          {"role", RoleName(f.role)},
                          {"default", row.defaultValue}};
            if (!f.unit.empty()) field["unit"] = f.unit;
            // Tests whether a bound exists, not its value, so a minimum of 0 is still written.
            if (f.min) field["min"] = *f.min;
            if (f.max) field["max"] = *f.max;
            if (f.use != FieldUse::Plain) field["names"] = FieldUseName(f.use);
            // For a reference to a component, the kind alone does not say which type the target
            // must carry.
            if (f.kind == FieldKind::Component || f.kind == FieldKind::ComponentList)
                field["carrying"] = f.component.typeName;
            if (!f.note.empty()) field["note"] = f.note;
            fields.push_back(std::move(field));
        }
        reference[name] = {{"fields", std::move(fields)},
                           {"operations", Keys(type->operations)},
                           {"receivers", Keys(type->receivers)},
                           {"routines", Keys(type->routines)}};
    }
    return reference;
}

std::string TypeReferenceText(const TypeRegistry& types, const std::vector<std::string>& names) {
    std::ostringstream out;
    for (const std::string& name : names) {
        const TypeDescription* type = types.Find(name);
        if (!type) continue;
        // A blank line goes between blocks, not before the first: nothing has been written yet
        // while the position is 0.
        if (out.tellp() > 0) out << '\n';
        out << name << '\n';
        std::vector<std::vector<std::string>> lines;
        for (const FieldRow& row : Rows(*type)) {
            const FieldDescription& f = *row.field;
            lines.push_back({f.name, FieldKindLabel(f.kind), RoleName(f.role), f.RangeText(),
                             DefaultText(row.defaultValue), Meaning(f)});
        }
        // One width for each of the six cells pushed above; a cell added there needs this count
        // raised too, or the loop below writes past the end.
        std::vector<size_t> widths(6, 0);
        for (const auto& line : lines) {
            for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], Width(line[i]));
        }
        for (const auto& line : lines) {
            std::string text = "  ";
            // Each column but the last is padded to its widest cell plus two spaces. If the widest
            // name has 8 characters, the kinds start 10 columns after the indent.
            for (size_t i = 0; i + 1 < line.size(); ++i) text += Padded(line[i], widths[i] + 2);
            text += line.back();
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out << text << '\n';
        }
        CallableLines(*type, "  ", "", out);
    }
    return out.str();
}

std::string TypeReferenceMarkdown(const TypeRegistry& types) {
    std::ostringstream out;
    out << "# Component reference\n\n"
        << "Generated from the program's type descriptions by `holdout describe --markdown > content/REFERENCE.md`;\n"
        << "a test keeps this file equal to that output, so change the descriptions, not this file.\n"
        << "`holdout describe TYPE` prints one type, `holdout describe --json` all of them as JSON.\n\n"
        << "Content sets a type's configured fields; working fields are the component's own state (shown by\n"
        << "`holdout sim --inspect TYPE`, refused in content). Numbers outside a field's range are loaded with\n"
        << "a warning and are a problem for `holdout check-content`. A field that names a sound, clip, state\n"
        << "machine, texture or scene must name one that exists; spawn and supply points must stand where\n"
        << "enemies can walk from them to the player and the gate (`holdout check-content` looks).\n\n"
        << "| kind | in content |\n|---|---|\n";
    // Counts through the enum by value, so the kinds must run from 0 to kLastFieldKind without
    // gaps.
    for (int k = 0; k <= static_cast<int>(kLastFieldKind); ++k) {
        const auto kind = static_cast<FieldKind>(k);
        out << "| " << FieldKindLabel(kind) << " | " << Cell(FieldKindName(kind)) << " |\n";
    }
    for (const std::string& name : types.Names()) {
        // Dereferenced without a check because the name was just listed by the same registry.
        const TypeDescription& type = *types.Find(name);
        out << "\n## " << name << "\n\n";
        std::vector<FieldRow> rows = Rows(type);
        // A type without fields gets no table, as a header with no rows would tell the reader
        // nothing.
        if (!rows.empty()) {
            out << "| field | kind | | unit and range | default | meaning |\n|---|---|---|---|---|---|\n";
            for (const FieldRow& row : rows) {
                const FieldDescription& f = *row.field;
                std::string kind = FieldKindLabel(f.kind);
                if (f.kind == FieldKind::Component || f.kind == FieldKind::ComponentList) {
                    kind += " (" + f.component.typeName + ")";
                }
                // Ranges, defaults and meanings go through Cell because their text may hold a bar,
                // which would shift the columns after it.
                out << "| `" << f.name << "` | " << kind << " | " << RoleName(f.role) << " | " << Cell(f.RangeText())
                    << " | " << Cell(DefaultText(row.defaultValue)) << " | " << Cell(Meaning(f)) << " |\n";
            }
            // The blank line closes the table, so the list that follows is not read as part of it.
            out << '\n';
        }
        CallableLines(type, "- ", "`", out);
    }
    return out.str();
}

}  // namespace holdout
