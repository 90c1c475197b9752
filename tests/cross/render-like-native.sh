#!/usr/bin/env bash
# `tovrix render` through this cross build's TOVRIX.component, under the emulator, writes the
# very bytes the native build's tovrix and bundle write, for a few settings, block lengths and
# encodings, mono and stereo.
# Usage: render-like-native.sh NATIVE_TOVRIX CROSS_TOVRIX EMULATOR...
set -euo pipefail
native=$1 cross=$2
shift 2
emulator=("$@")
if [[ ! -x $native ]]; then
  echo "no native tovrix at $native: build the native tree first (make build)"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

sox -V1 -n -r 44100 -c 2 -b 32 -e floating-point stereo.wav synth 1.5 whitenoise pinknoise gain -6
sox -V1 -n -r 96000 -c 1 -b 24 mono.wav synth 1 pinknoise gain -3
sox -V1 -n -r 48000 -c 2 -b 16 loud.wav synth 1 square 90 sine 5000 gain +3
settings=(
  ""
  "GainL=6.5 FreqL=3 GainM=-4.25 FreqM=7 GainH=9 FreqH=2 LCut=2 HCut=3 Miq=0"
  "GainL=-16 GainM=16 GainH=16 FreqH=0 Hiq=0 Liq=0 LCut=0 HCut=5"
)
failed=0
count=0
for input in stereo.wav mono.wav loud.wav; do
  for i in "${!settings[@]}"; do
    args=()
    for s in ${settings[$i]}; do args+=(--set "$s"); done
    for extra in "" "--block 1" "--block 601 --keep-format"; do
      out=${input%.wav}-$i-${extra//[ -]/}.wav
      # Clipping warnings of --keep-format are expected; only a failure shows what it said.
      "$native" render "$input" "native-$out" "${args[@]}" $extra > /dev/null 2> err \
        || { cat err; exit 1; }
      "${emulator[@]}" "$cross" render "$input" "cross-$out" "${args[@]}" $extra > /dev/null 2> err \
        || { cat err; exit 1; }
      count=$((count + 1))
      if ! cmp -s "native-$out" "cross-$out"; then
        echo "differs: $input, settings '${settings[$i]}', $extra"
        failed=1
      fi
    done
  done
done
[[ $failed -eq 0 ]] && echo "$count renders byte for byte as the native build's"
exit $failed
