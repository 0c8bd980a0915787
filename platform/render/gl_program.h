#pragma once

#include <string>

namespace holdout {

// Compiles and links a GL program from vertex and fragment shader sources; 0 with the
// compiler's log in error when either fails. Needs a current context.
unsigned int BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace holdout
