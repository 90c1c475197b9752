#!/usr/bin/env bash
# lv2file and lv2apply render files through TOVRIX.lv2; each result must hold the same samples
# as `tovrix render` of the same file with the same settings through TOVRIX.component.
# Usage: cli-hosts.sh BUNDLE.lv2 TOVRIX_HOST COMPARE_AUDIO
set -euo pipefail
bundle=$1 tovrix=$2 compare=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/lv2"
ln -s "$bundle" "$work/lv2/"
export LV2_PATH=$work/lv2
cd "$work"

# Quiet enough that no output sample passes full scale: lv2file clips what it writes.
sox -n -r 44100 -c 2 -b 32 -e floating-point stereo.wav synth 2 whitenoise pinknoise gain -18
sox -n -r 96000 -c 1 -b 32 -e floating-point mono.wav synth 1 pinknoise gain -12
settings=(GainL=6.5 FreqL=3 GainM=-4.25 FreqM=7 GainH=9 FreqH=2 LCut=2 HCut=3 Miq=0)
set_args=() file_args=() apply_args=()
for s in "${settings[@]}"; do
  set_args+=(--set "$s"); file_args+=(-p "${s%%=*}:${s#*=}"); apply_args+=(-c "${s%%=*}" "${s#*=}")
done

failed=0
check() { # name lv2-output reference
  echo -n "$1: "
  "$compare" "$2" "$3" || failed=1
}
for width in stereo mono; do
  uri=urn:palisadesignals:tovrix:$width
  "$tovrix" render $width.wav au-$width.wav "${set_args[@]}" > /dev/null
  "$tovrix" render $width.wav au-$width-default.wav > /dev/null
  lv2file -i $width.wav -o file-$width.wav "${file_args[@]}" "$uri" > /dev/null
  lv2apply -i $width.wav -o apply-$width.wav "${apply_args[@]}" "$uri"
  lv2file -i $width.wav -o preset-$width.wav -P Default "$uri" > /dev/null
  check "lv2file $width" file-$width.wav au-$width.wav
  check "lv2apply $width" apply-$width.wav au-$width.wav
  check "lv2file $width, factory preset" preset-$width.wav au-$width-default.wav
done
exit $failed
