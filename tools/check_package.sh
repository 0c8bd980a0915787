#!/bin/sh
# Checks a built Debian package as a distribution would: lintian, the desktop entry and the
# store listing by their own validators, the man page rendered, then the program run from the
# unpacked package, where it must find its own data. Usage: tools/check_package.sh FILE.deb
set -eu
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "tools/check_package.sh: expected one built package, got: $*" >&2
    exit 2
fi
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
echo "== dpkg -I"
dpkg-deb --info "$deb"
echo "== lintian"
lintian --fail-on error --info "$deb"
dpkg-deb -x "$deb" "$root/pkg"
echo "== desktop-file-validate, appstreamcli, man"
desktop-file-validate "$root/pkg/usr/share/applications/holdout.desktop"
appstreamcli validate --no-net "$root/pkg/usr/share/metainfo/org.holdout.Holdout.metainfo.xml"
warnings=$(MANWIDTH=80 man --warnings -l "$root/pkg/usr/share/man/man6/holdout.6.gz" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "tools/check_package.sh: the man page renders with warnings:" >&2
    echo "$warnings" >&2
    exit 1
fi
echo "== the unpacked program, from another folder"
mkdir -p "$root/elsewhere"
cd "$root/elsewhere"
program="$root/pkg/usr/games/holdout"
env -u HOLDOUT_CONTENT HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" "$program" --version
summary=$(env -u HOLDOUT_CONTENT HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" \
    "$program" sim --seconds 2)
case "$summary" in
    *'"scene":"StartScene"'* | *'"scene": "StartScene"'*) ;;
    *) echo "tools/check_package.sh: the unpacked program did not run the first scene:" >&2
       echo "$summary" >&2
       exit 1 ;;
esac
if echo "$summary" | grep -Eq '"(warning|error): '; then
    echo "tools/check_package.sh: the unpacked program logged a problem:" >&2
    echo "$summary" | grep -Eo '"(warning|error): [^"]*' >&2
    exit 1
fi
if [ -n "$(ls -A "$root/pkg/usr/games" | grep -v '^holdout$')" ]; then
    echo "tools/check_package.sh: the program wrote next to itself" >&2
    exit 1
fi
echo "package checked: $deb"
