/*
 * Checks the type name and the format against each other, then prints the type registry as
 * Markdown, JSON or text. Both refusals are thrown before anything is printed, so output is never
 * left half written by them.
 */
#include "app/commands/describe_command.h"

#include <iostream>

#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/report/type_reference.h"
#include "platform/core/printable.h"
#include "platform/data/near_names.h"

namespace holdout {

void RunDescribeCommand(const std::string& typeName, DescribeFormat format) {
    const TypeRegistry& types = Types();
    // This comes before the format is looked at, so an unknown name given with --markdown is
    // refused as unknown; a known one is refused below.
    if (!typeName.empty() && !types.Find(typeName)) {
        throw CommandError(kExitBadInput, "describe: unknown component type '" + Printable(typeName) + "'" +
                                              data::DidYouMean(typeName, types.Names()) +
                                              " (holdout describe lists them all)");
    }
    if (format == DescribeFormat::Markdown) {
        if (!typeName.empty())
            throw CommandError(kExitBadInput, "describe: --markdown is the whole reference; give no TYPE");
        std::cout << TypeReferenceMarkdown(types);
        return;
    }
    // An empty name stands for all the types, so both formats below work from a list.
    const std::vector<std::string> names = typeName.empty() ? types.Names() : std::vector<std::string>{typeName};
    if (format == DescribeFormat::Json) {
        std::cout << TypeReferenceJson(types, names).dump(2) << '\n';
    } else {
        std::cout << TypeReferenceText(types, names);
    }
}

}  // namespace holdout
