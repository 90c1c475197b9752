#!/usr/bin/env bash
# The "lv2" install component puts TOVRIX.lv2 into the first folder of $LV2_PATH, or into
# ~/.lv2 without one, and a host finds it there; with --strip (as make install runs it) its
# shared objects carry no debugging information; make uninstall removes it with the rest of an
# install.
# Usage: install-lv2.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LV2_PATH="$work/first:$work/second" cmake --install "$build" --component lv2 --strip > /dev/null
for f in TOVRIX.so TOVRIX_ui.so manifest.ttl TOVRIX.ttl presets.ttl; do
  test -f "$work/first/TOVRIX.lv2/$f" || { echo "missing first/TOVRIX.lv2/$f"; exit 1; }
done
for f in TOVRIX.so TOVRIX_ui.so; do
  if readelf -S "$work/first/TOVRIX.lv2/$f" | grep -q '\.debug_info'; then
    echo "$f is installed with its debugging information"; exit 1
  fi
done
test ! -e "$work/second" || { echo "installed into the second LV2_PATH entry"; exit 1; }
LV2_PATH="$work/first" lv2file -L urn:palisadesignals:tovrix:stereo | grep -qx 'Preset: Default' \
  || { echo "lv2file does not find the installed plug-in's preset"; exit 1; }

env -u LV2_PATH HOME="$work/home" cmake --install "$build" --component lv2 > /dev/null
test -f "$work/home/.lv2/TOVRIX.lv2/TOVRIX.so" || { echo "nothing in ~/.lv2"; exit 1; }
echo "installed into \$LV2_PATH's first entry and into ~/.lv2"

cmake --install "$build" --prefix "$work/prefix" --strip > /dev/null
test -x "$work/prefix/bin/tovrix" || { echo "no tovrix in the prefix"; exit 1; }
make -s -C "$source" uninstall PREFIX="$work/prefix" LV2_PATH="$work/first" > /dev/null
left=$(find "$work/prefix" "$work/first" -type f)
[[ -z $left ]] || { echo "make uninstall left: $left"; exit 1; }
echo "make uninstall removed tovrix, its library folder and TOVRIX.lv2"
