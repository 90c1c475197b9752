#!/usr/bin/env bash
# Ardour 7 without its GUI (ardour7-lua, dummy backend): the plug-in on a stereo track, controls
# set, the session saved, the master bus exported; the session reloaded, its controls read back,
# saved and exported again. Checks the values through Lua and in the saved session file, the
# plug-in's own saved state across the reload, and that both exports carry sound.
# Usage: ardour-session.sh PLUGIN_URI "SYMBOL=VALUE ..."
source "$(dirname "$0")/common.sh"
uri=$1 settings=$2
rms_floor=0.01 # the dummy's white noise comes out near 0.05 through a flat curve
require_tools ardour7-lua lv2info sox
require_plugin "$uri"

export SESS_DIR="$work/session" OUT_DIR="$work/export" PLUGIN_URI="$uri"
PARAMS=""
for setting in $settings; do
  symbol=${setting%%=*}
  label=$(port_name "$uri" "$symbol")
  [[ -n $label ]] || fail "$uri has no port $symbol"
  PARAMS+="${setting#*=}"$'\t'"$label"$'\n'
done
export PARAMS

MODE=create bounded ardour7-lua "$(dirname "$0")/ardour-session.lua" > "$work/create.log" 2>&1 ||
  fail "ardour7-lua could not make, save and export the session"
state_ttl=$(find "$SESS_DIR/plugins" -name state.ttl | sort | tail -n 1)
[[ -n $state_ttl ]] || fail "Ardour saved no state of the plug-in's own under $SESS_DIR/plugins"
# The plug-in's own keys are full URIs; the vocabularies Ardour adds go by prefixes.
grep -qE '^[[:space:]]*<[^>]+>[[:space:]]' "$state_ttl" ||
  fail "the saved state holds nothing of the plug-in's own: $(cat "$state_ttl")"
cp "$state_ttl" "$work/saved-state.ttl"

MODE=reload bounded ardour7-lua "$(dirname "$0")/ardour-session.lua" > "$work/reload.log" 2>&1 ||
  fail "ardour7-lua could not reload, save and export the session"
grep -q "^plugin: $uri " "$work/reload.log" || fail "the reloaded session holds another plug-in"

for setting in $settings; do
  symbol=${setting%%=*} value=${setting#*=}
  label=$(port_name "$uri" "$symbol")
  for mode in create reload; do
    got=$(sed -n "s/^$mode: $label = //p" "$work/$mode.log")
    [[ -n $got ]] && near "$got" "$value" 1e-4 || fail "$mode: $symbol reads '$got', not $value"
  done
  grep -q "<Port symbol=\"$symbol\" value=\"$value\"/>" "$SESS_DIR/sess.ardour" ||
    fail "sess.ardour does not hold $symbol = $value"
  echo "$symbol = $value: set, saved in sess.ardour, read back after reload"
done

# Saving the reloaded session writes the plug-in's state anew only when it differs from the
# loaded one; either way the newest saved state must be the one first saved.
state_ttl=$(find "$SESS_DIR/plugins" -name state.ttl | sort | tail -n 1)
cmp -s "$work/saved-state.ttl" "$state_ttl" ||
  fail "the plug-in's state changed across the reload: $(diff "$work/saved-state.ttl" "$state_ttl")"
echo "plug-in state kept across the reload: ${state_ttl#"$SESS_DIR"/}"

for mode in create reload; do
  wav="$OUT_DIR/$mode.wav"
  [[ -f $wav ]] || fail "no export $wav"
  rms=$(rms_of "$wav")
  awk -v r="$rms" -v f="$rms_floor" 'BEGIN { exit !(r > f) }' ||
    fail "$mode export is silent or nearly: RMS $rms, floor $rms_floor"
  echo "$mode export: RMS $rms (floor $rms_floor)"
  eval "rms_$mode=$rms"
done
# The same controls over the same kind of noise: the level must not move by more than 0.5 dB.
awk -v a="$rms_create" -v b="$rms_reload" 'BEGIN { r = b / a; exit !(r > 0.944 && r < 1.059) }' ||
  fail "the reloaded session sounds different: RMS $rms_reload after reload, $rms_create before"
