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
  # Every JACK server and client of a user shares one metadata database in /dev/shm; one killed
  # while it held the database's lock leaves the lock behind, and every later client then waits
  # for it. With no server of this user running (these tests take turns, CTest's RESOURCE_LOCK
  # jack) nothing holds it, so it goes.
  pgrep -u "$(id -u)" -x jackd > /dev/null || rm -rf "/dev/shm/jack_db-$(id -u)"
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

# JACK's server now and then refuses a client that arrives just as another one (a jack_lsp of
# these checks among them) is let go; jalv says so in its log and quits. Only that is tried again.
jack_refused() { grep -q "Failed to connect to audio system" "$1"; }

# The server lets a client go a little after its process has ended: until then it refuses the
# next client, whose arrival it cannot announce to the departed one.
await_jack_client_gone() { # CLIENT
  local i
  for i in $(seq 100); do
    jack_lsp 2> /dev/null | grep -q "^$1:" || return 0
    sleep 0.1
  done
  fail "$1 left its JACK client behind"
}

# Starts a virtual X display of its own (DISPLAY points at it) and stops it on exit.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x900x24 3> "$work/display" > "$work/xvfb.log" 2>&1 &
  local pid=$! i
  cleanups+=("kill $pid; wait $pid")
  for i in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
  # No session bus here: GTK keeps its settings in memory and leaves the accessibility bus alone.
  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
}

# The xdotool pattern (a regular expression) matching exactly the title jalv gives the plug-in's
# window: the plug-in's name.
jalv_title_pattern() {
  lv2info "$1" | sed -n 's/^[ \t]*Name:[ \t]*//p' | head -n 1 | sed 's/[][\.*^$()+?{}|]/\\&/g'
}

# Starts jalv.gtk3 as the JACK client NAME with ARGS, the plug-in's URI last, and waits for its
# window: sets gtk (the process, stopped on exit) and window (its top-level X window).
start_jalv_gtk() { # NAME ARGS... URI
  local name=$1 pattern try i
  shift
  pattern=$(jalv_title_pattern "${!#}")
  for try in 1 2 3 4 5; do
    bounded jalv.gtk3 -x --jack-name "$name" "$@" > "$work/jalv.gtk3.log" 2>&1 &
    gtk=$!
    cleanups+=("kill $gtk; wait $gtk")
    for i in $(seq 300); do
      window=$(xdotool search --onlyvisible --name "^$pattern\$" 2> /dev/null | head -n 1) || true
      [[ -n $window ]] && return 0
      kill -0 "$gtk" 2> /dev/null || break
      sleep 0.1
    done
    kill -0 "$gtk" 2> /dev/null && break
    wait "$gtk" 2> /dev/null || true
    jack_refused "$work/jalv.gtk3.log" || break
    sleep 0.5
  done
  fail "no jalv.gtk3 window titled '$pattern'"
}

# jalv.gtk3's File > Save: Ctrl+S opens its Save State dialog, which takes a folder name. The
# pointer goes to the menu bar first: X11 gives keys to the window under the pointer when that
# is inside the focused one, and a plug-in's editor there would take them.
jalv_save_state() { # WINDOW FOLDER
  xdotool mousemove --window "$1" 100 8
  xdotool windowfocus --sync "$1" key ctrl+s
  local dialog i
  dialog=$(timeout -s KILL 15 xdotool search --sync --onlyvisible --name '^Save State$' | head -n 1) ||
    fail "jalv.gtk3 opened no Save State dialog"
  # The dialog takes keys only once it has settled; a typed "/" opens its location field.
  sleep 0.5
  xdotool windowfocus --sync "$dialog" type --delay 20 "$2"
  sleep 0.3
  xdotool key Return
  for i in $(seq 100); do [[ -s $2/state.ttl ]] && break; sleep 0.1; done
  [[ -s $2/state.ttl ]] || fail "jalv.gtk3 saved no state.ttl in $2"
}

# Ctrl+Q lets jalv.gtk3 close its JACK client and its plug-in's UI; a kill would not.
jalv_quit() { # WINDOW PID
  xdotool mousemove --window "$1" 100 8
  xdotool windowfocus --sync "$1" key ctrl+q
  local i
  for i in $(seq 50); do kill -0 "$2" 2> /dev/null || break; sleep 0.1; done
  if kill "$2" 2> /dev/null; then echo "jalv.gtk3 ignored Ctrl+Q" >&2; fi
}
