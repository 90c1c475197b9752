# Sourced by the host tests: a private work folder that goes away on exit, host steps bounded in
# time, the checks they share and a private JACK server on the dummy driver.
set -euo pipefail

step_seconds=${TOVRIX_HOST_STEP_SECONDS:-120}
work=$(mktemp -d "${TMPDIR:-/tmp}/tovrix-hosts.XXXXXX")
cleanups=()
# Hosts keep configuration and caches per user (Ardour's plug-in cache, GTK's settings, shader
# caches): give them private ones.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

on_exit() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" > /dev/null 2>&1 || true; done
  rm -rf "$work"
}
trap on_exit EXIT

# Prints the logs of the run beside the reason, since the work folder is gone afterwards.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [[ -f $log ]] || continue
    echo "---- ${log##*/} (last 30 lines)" >&2
    tail -n 30 "$log" >&2
  done
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null ||
      fail "$tool is not installed (scripts/install-deps.sh --hosts installs the host packages)"
  done
}

# A host that hangs must not hang the run.
bounded() { timeout -s KILL "$step_seconds" "$@"; }

rms_of() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }

# True when |a - b| <= tolerance.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d <= t && -d <= t) }'; }

# The lv2:name of the plug-in's port with this symbol, as hosts label the control.
port_name() {
  lv2info "$1" | awk -v s="$2" '
    !found && $1 == "Symbol:" && $2 == s { getline; sub(/^[ \t]*Name:[ \t]*/, ""); print; found = 1 }'
}

# The plug-in's bundle must be the one under test, not an installed copy of the same URI.
require_plugin() {
  lv2info "$1" > "$work/lv2info.log" 2>&1 || fail "no LV2 plug-in $1 on LV2_PATH=${LV2_PATH:-}"
}

# Starts a JACK server of its own on the dummy driver (no sound card) and stops it on exit.
start_jack() {
  export JACK_DEFAULT_SERVER="tovrix-$$" JACK_NO_START_SERVER=1
  jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 1024 > "$work/jackd.log" 2>&1 &
  local pid=$!
  # A client killed before it closed leaves its semaphore behind; they carry the server's name.
  cleanups+=("kill $pid; wait $pid; rm -f /dev/shm/jack_sem.*_${JACK_DEFAULT_SERVER}_*")
  local i
  for i in $(seq 100); do
    timeout -s KILL 5 jack_lsp > /dev/null 2>&1 && return 0
    kill -0 "$pid" 2> /dev/null || fail "jackd exited"
    sleep 0.1
  done
  fail "jackd did not come up in 10 s"
}
