#!/bin/sh
# How many compile jobs this machine takes at once: one per processor, but no more than one per
# 2 GB of available memory (a build with as many jobs as cores ran out of 24 GB), at least one.
set -eu
jobs=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
if [ -n "$available_kb" ]; then
    by_memory=$((available_kb / (2 * 1024 * 1024)))
    [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
