#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (cmake -DTARMELO_FUZZ=ON, clang) for a given
# number of seconds, several at a time, starting from the seed corpus in tests/fuzz/corpus/.
# New inputs go to a scratch corpus, findings to the output directory; the status is 1 when any
# target found something (a crash, a sanitizer report, a timeout, memory over the limit).
#
#   tools/run_fuzz.sh BUILD_DIR SECONDS [PARALLEL] [OUT_DIR] [TARGET...]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build directory}"
seconds="${2:?seconds per target}"
parallel="${3:-4}"
out="${4:-$build/fuzz-out}"
shift $(( $# < 4 ? $# : 4 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/entry/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Input size caps: a whole run on a few kB of files takes milliseconds.
max_len() {
  case "$1" in
    fuzz_fixed_point) echo 512 ;;
    fuzz_free_format) echo 2048 ;;
    fuzz_sort_sweeps | fuzz_inbreeding_walk) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  local t="$1" name="${1#fuzz_}"
  local dir="$out/$name"
  rm -rf "$dir/findings" # findings of an earlier run are not this run's
  mkdir -p "$dir/corpus" "$dir/findings"
  "$build/$t" "$dir/corpus" "$root/tests/fuzz/corpus/$name" \
    -dict="$root/tests/fuzz/tarmelo.dict" -max_len="$(max_len "$t")" -timeout=10 \
    -rss_limit_mb=2048 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" >"$dir/log.txt" 2>&1
  local status=$?
  local execs cov
  execs=$(grep -o 'exec/s: [0-9]*' "$dir/log.txt" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$dir/log.txt" | tail -1)
  if [ $status -ne 0 ] || [ -n "$(ls -A "$dir/findings")" ]; then
    echo "FINDING $t (status $status, $execs, $cov): see $dir/log.txt"
    return 1
  fi
  echo "ok $t ($execs, $cov)"
}

export -f run_one max_len
export build seconds out root
mkdir -p "$out"
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one {}'
