#!/usr/bin/env bash
# jalv on a private JACK server (dummy driver): the console host loads the plug-in, takes one
# control from its command line and another from its `set` command and lists both back with
# `controls` while its JACK ports are up; jalv.gtk3 on a virtual display saves its state
# (Ctrl+S, then a folder name); the console host loads that folder with -l and lists the
# saved values.
# Usage: jalv-state.sh PLUGIN_URI SYMBOL=VALUE SYMBOL=VALUE   (the first on the command line,
#        the second through `set`; the state round trip carries both)
source "$(dirname "$0")/common.sh"
uri=$1 first=$2 second=$3
require_tools jalv jalv.gtk3 jackd jack_lsp Xvfb xdotool lv2info
require_plugin "$uri"
start_jack

# The value jalv's `controls` listing shows for a symbol (the last listing in the log).
listed() { sed -n "s/^\(> \)*$2 = //p" "$1" | tail -n 1; }

expect_listed() { # LOG SYMBOL=VALUE WHAT
  local symbol=${2%%=*} value=${2#*=} got
  got=$(listed "$1" "$symbol")
  [[ -n $got ]] && near "$got" "$value" 1e-4 || fail "$3: jalv lists $symbol = '$got', not $value"
  echo "$3: $symbol = $got"
}

# Starts console jalv NAME with ARGS on a fifo of its own (fd 7 writes to it) and waits until its
# JACK client is up or it has quit; sets pid.
start_console_jalv() { # NAME ARGS...
  local name=$1 i
  shift
  rm -f "$work/$name.in"
  mkfifo "$work/$name.in"
  bounded jalv -x -n "$name" "$@" < "$work/$name.in" > "$work/$name.log" 2>&1 &
  pid=$!
  exec 7> "$work/$name.in"
  for i in $(seq 100); do
    jack_lsp 2> /dev/null | grep -q "^$name:" && return 0
    kill -0 "$pid" 2> /dev/null || return 0
    sleep 0.1
  done
}

# Runs console jalv with ARGS, feeding it COMMANDS once its JACK client is up; keeps the client's
# port list in ports.log.
console_jalv() { # NAME COMMANDS ARGS...
  local name=$1 commands=$2 pid try
  shift 2
  for try in 1 2 3 4 5; do
    start_console_jalv "$name" "$@"
    kill -0 "$pid" 2> /dev/null && break
    exec 7>&-
    wait "$pid" 2> /dev/null || true
    jack_refused "$work/$name.log" ||
      fail "jalv $name quit before its commands: $(tail -n 3 "$work/$name.log")"
    sleep 0.5
  done
  kill -0 "$pid" 2> /dev/null || fail "jalv $name found no JACK server in $try tries"
  jack_lsp 2> /dev/null | grep "^$name:" > "$work/ports.log" || true
  printf '%s\n' "$commands" >&7
  exec 7>&- # end of input: jalv quits
  wait "$pid" || fail "jalv $name exited with status $?"
  grep -q "^Plugin: *$uri" "$work/$name.log" || fail "jalv $name did not load $uri"
  await_jack_client_gone "$name"
}

console_jalv tovrix-set "set ${second%%=*} ${second#*=}"$'\ncontrols' -c "$first" "$uri"
audio_ports=$(wc -l < "$work/ports.log")
((audio_ports >= 2)) || fail "jalv's JACK client showed $audio_ports ports"
echo "jalv loaded $uri as a JACK client with $audio_ports ports"
expect_listed "$work/tovrix-set.log" "$first" "command line"
expect_listed "$work/tovrix-set.log" "$second" "set command"

# jalv.gtk3 on a display of its own.
start_xvfb

start_jalv_gtk tovrix-save -c "$first" -c "$second" "$uri"
state="$work/state"
jalv_save_state "$window" "$state"
jalv_quit "$window" "$gtk"
wait "$gtk" 2> /dev/null || true
await_jack_client_gone tovrix-save
grep -q "lv2:appliesTo <$uri>" "$state/manifest.ttl" || fail "the saved state is not for $uri"
for setting in "$first" "$second"; do
  grep -A1 "lv2:symbol \"${setting%%=*}\"" "$state/state.ttl" | grep -q "pset:value ${setting#*=}" ||
    fail "state.ttl does not hold $setting"
done
echo "jalv.gtk3 saved state.ttl holding $first and $second"

console_jalv tovrix-load controls -l "$state"
expect_listed "$work/tovrix-load.log" "$first" "loaded with -l"
expect_listed "$work/tovrix-load.log" "$second" "loaded with -l"
