#!/bin/sh
# Builds the libFuzzer harnesses of fuzz/ (clang with ASan and UBSan) and runs them side by side,
# each for a fixed time on its committed seeds, fuzz/corpus/NAME. New inputs go to a scratch
# corpus in the build folder and whatever a harness finds to BUILD/findings/; the committed seeds
# are never changed. Exits non-zero if any harness found something.
#   FUZZ_SECONDS  time per harness (default 25)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   JOBS          build jobs (default: tools/jobs.sh, one per processor bounded by memory)
set -eu
cd "$(dirname "$0")/.."
# The harnesses write their files to the temporary folder; in memory, a records database's
# syncs cost nothing and the fuzzer runs many times more inputs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
seconds=${FUZZ_SECONDS:-25}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${JOBS:-$(tools/jobs.sh)}

harnesses=""
for source in fuzz/*.cpp; do harnesses="$harnesses $(basename "$source" .cpp)"; done
targets=""
for name in $harnesses; do targets="$targets holdout_fuzz_$name"; done

CXX=clang++ cmake -S . -B "$build" -DHOLDOUT_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
# shellcheck disable=SC2086  # one target per word
cmake --build "$build" -j "$jobs" --target $targets

findings="$build/findings"
mkdir -p "$findings"
# One process per harness, all at once: the stage takes one harness's time, not the sum.
pids=""
for name in $harnesses; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    rm -f "$findings/$name-"* "$build/fuzz-$name.status"
    (
        "$build/fuzz/holdout_fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$findings/$name-" "$corpus" "fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1
        echo $? >"$build/fuzz-$name.status"
    ) &
    pids="$pids $!"
done
# shellcheck disable=SC2086  # one process id per word
wait $pids
status=0
for name in $harnesses; do
    log="$build/fuzz-$name.log"
    if [ "$(cat "$build/fuzz-$name.status" 2>/dev/null)" = 0 ]; then
        result="no findings"
    else
        result="FOUND SOMETHING (see $log and $findings)"
        status=1
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${executions:-?} executions in ${seconds} s, $result"
done
exit $status
