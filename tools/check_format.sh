#!/bin/sh
# Fails when a C++ file of the tree differs from what clang-format (.clang-format) makes of it;
# `clang-format -i FILE` mends one.
set -eu
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
