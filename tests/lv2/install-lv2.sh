#!/usr/bin/env bash
# The "lv2" install component puts TOVRIX.lv2 into the first folder of $LV2_PATH, or into
# ~/.lv2 without one, and a host finds it there; with --strip (as make install runs it) its
# shared objects carry no debugging information.
# Usage: install-lv2.sh BUILD_DIR
set -euo pipefail
build=$1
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
