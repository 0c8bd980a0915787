#pragma once

#include <string>

namespace holdout {

enum class DescribeFormat { Text, Json, Markdown };

// `holdout describe [TYPE] [--json | --markdown]`: every registered component type, or the one
// named, with its fields, operations, receivers and routines, read from the type descriptions.
// Markdown is the whole reference, content/REFERENCE.md. An unknown type is bad input (status 2).
void RunDescribeCommand(const std::string& typeName, DescribeFormat format);

}  // namespace holdout
