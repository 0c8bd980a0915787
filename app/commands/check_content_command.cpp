/*
 * Prints the lines that ContentProblems returns and then a count, or a single line when there are
 * none. Any problem ends in a CommandError, which carries the exit status.
 */
#include "app/commands/check_content_command.h"

#include <iostream>

#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/game_content.h"

namespace holdout {

void RunCheckContentCommand(const std::string& contentDir) {
    std::vector<std::string> problems = ContentProblems(contentDir);
    for (const std::string& line : problems) std::cout << line << '\n';
    if (problems.empty()) {
        std::cout << contentDir << ": no problems\n";
        return;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << contentDir << '\n';
    // The message is empty because the problems are already printed.
    throw CommandError(kExitBadInput, "");
}

}  // namespace holdout
