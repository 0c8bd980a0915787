#!/bin/sh
# Plays a bot match in each arena through the window build (SDL's offscreen video driver, no
# display needed) with SDL's disk audio driver, so what a sound card would have played lands in
# a file, and prints mix_levels' figures for each arena: the share of samples at full scale,
# peak, RMS, each channel's RMS and the energy above 2 kHz.
#
# Usage: tools/measure_mix.sh [BUILD_DIR] [SECONDS] [FORMAT]
#   BUILD_DIR  default build; SECONDS of game time per arena, default 60;
#   FORMAT     the mixer's output samples, f32 (default) or s16 for builds before the float mix.
set -eu

build=${1:-build}
seconds=${2:-60}
format=${3:-f32}
holdout=$build/app/holdout
levels=$build/platform/mix_levels
for program in "$holdout" "$levels"; do
  if [ ! -x "$program" ]; then
    echo "measure_mix: no $program; build first (make build)" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/holdout_mix.XXXXXX")
trap 'rm -rf "$work"' EXIT
for scene in ${SCENES:-Arena ArenaDefense ArenaLevels}; do
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$scene.raw" \
    "$holdout" play --bot --scene "$scene" --data-dir "$work/data_$scene" --width 640 --height 360 \
    --screenshot "$work/$scene.png" --after "$seconds" >"$work/$scene.log" 2>&1 || {
    echo "measure_mix: the $scene match failed:" >&2
    cat "$work/$scene.log" >&2
    exit 1
  }
  printf '%s ' "$scene"
  "$levels" "$work/$scene.raw" --format "$format"
done
