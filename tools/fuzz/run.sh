#!/usr/bin/env bash
# Runs fuzz targets on their committed corpora for a given time.
#   tools/fuzz/run.sh TARGET SECONDS     one target, e.g. fuzz_png
#   tools/fuzz/run.sh all SECONDS        every target, side by side
# Configures and builds the fuzz preset first ($FUZZ_BUILD, default build-fuzz, clang). New
# inputs go to $FUZZ_BUILD/fuzz-corpus/TARGET, crashing ones to $FUZZ_BUILD/fuzz-artifacts/,
# the logs to $FUZZ_BUILD/fuzz-logs/. Exits non-zero when any target finds a crash, a leak, a
# time-out or runs out of memory; prints each target's executions, speed and coverage.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ $# -ne 2 ]]; then
  echo "usage: $0 TARGET|all SECONDS" >&2
  exit 2
fi
what=$1
seconds=$2
build=${FUZZ_BUILD:-build-fuzz}
corpora=tools/fuzz/corpus

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

# The shared sanitizer runtime loads after libstdc++, which libFuzzer's driver needs first.
export ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The bundle's Cocoa view brings in GNUstep, whose class tables live until the process ends: the
# suites' suppressions apply here too.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan-gnustep.supp:print_suppressions=0

# Seed folders of a target: its committed corpus, plus the kit's PNG fixtures for the PNG reader.
seeds() {
  echo "$corpora/${1#fuzz_}"
  [[ $1 == fuzz_png ]] && echo tests/kit/fixtures
  return 0
}

# Options of a target beyond the common ones: property lists may nest thousands of levels deep
# within a few megabytes, far past the default input length.
options() {
  [[ $1 == fuzz_classinfo ]] && echo -max_len=4194304
  return 0
}

run_one() {
  local target=$1
  local work=$build/fuzz-corpus/$target
  mkdir -p "$work" "$build/fuzz-artifacts" "$build/fuzz-logs"
  # shellcheck disable=SC2046
  "$build/tools/fuzz/$target" $(options "$target") -max_total_time="$seconds" -timeout=25 \
    -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$target-" "$work" $(seeds "$target") \
    >"$build/fuzz-logs/$target.log" 2>&1
}

# The last figure after a label in a target's log ("?" when the run stopped before it).
figure() {
  grep -o "$2 *[0-9]*" "$1" | tail -1 | awk '{print $NF}' || true
}

summary() {
  local log=$1/fuzz-logs/$2.log
  local cov execs speed
  cov=$(figure "$log" 'cov:')
  execs=$(figure "$log" 'number_of_executed_units:')
  speed=$(figure "$log" 'average_exec_per_sec:')
  printf '%-18s %-6s cov %-6s execs %-10s exec/s %s\n' "$2" "$3" "${cov:-?}" "${execs:-?}" \
    "${speed:-?}"
}

if [[ $what == all ]]; then
  targets=$(find "$build/tools/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -executable \
    -printf '%f\n' | sort)
else
  targets=$what
fi

declare -A pids
for t in $targets; do
  run_one "$t" &
  pids[$t]=$!
done
failed=0
for t in $targets; do
  if wait "${pids[$t]}"; then
    summary "$build" "$t" ok
  else
    summary "$build" "$t" FAILED
    tail -40 "$build/fuzz-logs/$t.log" >&2
    failed=1
  fi
done
exit $failed
