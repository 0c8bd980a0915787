#!/bin/sh
# Installs the Debian packages the build needs; installs nothing when all are present.
# Usage: tools/setup.sh [fuzz] [lint] [window] [package]
#   fuzz     adds clang and its runtime, for the fuzz preset
#   lint     adds clang-format and clang-tidy (.clang-format, .clang-tidy)
#   window   adds what screenshots under Xvfb need
#   package  adds what makes and checks the Debian package
set -eu
packages="cmake g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
libbullet-dev librecast-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev
libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev libgl1-mesa-dri libegl-mesa0"
for extra in "$@"; do
  case "$extra" in
    fuzz) packages="$packages clang libclang-rt-14-dev" ;;
    lint) packages="$packages clang-format clang-tidy" ;;
    window) packages="$packages xvfb xauth x11-apps imagemagick" ;;
    package) packages="$packages dpkg-dev file lintian desktop-file-utils appstream man-db" ;;
    *) echo "tools/setup.sh: unknown set \"$extra\" (expected fuzz, lint, window or package)" >&2; exit 2 ;;
  esac
done
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "holdout: missing packages; install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi
echo "holdout: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
