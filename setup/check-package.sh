#!/usr/bin/env bash
# Builds the Debian package in the build folder BUILD (default: build) and
# checks it: the program, its desktop entry and its icon are in it, the entry
# is valid, and the program unpacked from it answers --version and makes a
# database.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target package > /dev/null
deb=$(ls -t "$build"/yingfengda_*.deb | head -n 1)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
fail() { echo "$deb: $*" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/yingfengda \
            ./usr/share/applications/yingfengda.desktop \
            ./usr/share/icons/hicolor/scalable/apps/yingfengda.svg; do
  grep -q " $path\$" <<<"$contents" || fail "$path is missing"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "its dependencies lack the Qt libraries"

dpkg-deb -x "$deb" "$unpacked/root"
desktop-file-validate "$unpacked/root/usr/share/applications/yingfengda.desktop"
program="$unpacked/root/usr/bin/yingfengda"
[ "$("$program" --version)" = "yingfengda $(dpkg-deb -f "$deb" Version)" ] || fail "--version does not name the package's version"
"$program" --database "$unpacked/factory.sqlite" --init-database > /dev/null
version=$("$program" --database "$unpacked/factory.sqlite" --schema-version)
[[ $version =~ ^[1-9][0-9]*$ ]] || fail "--schema-version printed '$version'"
echo "$deb: program, desktop entry and icon present; the program answers and makes a database (schema version $version)"
