#!/usr/bin/env bash
# Times whole runs of a Release build on benchmark herdbooks and on the real pedigrees, and
# guards that a change keeps the output byte for byte.
#
#   bench/time_runs.sh [options] [case...]
#     --build DIR    benchmark build folder (default build-bench): Release with stage times
#     --runs N       whole-process runs per case (default 3); the median run is shown
#     --data DIR     keep the generated herdbooks in DIR and reuse them (default: a temporary
#                    folder, removed at the end)
#     --hashes FILE  SHA-256 of console and report per case (default bench/output_hashes.txt)
#     --record       write the hashes of these cases into FILE instead of comparing
#     --also BIN     run BIN once per case as well; its console and report must be identical
#                    (for instance the sanitizer build); may be given more than once
#   Cases (default: all): dog1e4 dog1e5 dog1e6 pairs1e6 cattle1e6 deep1e6 oneyear1e5
#   years1000 subpop50, real (every pedigree in ../shared/data/real, read in place) and
#   real:NAME (the one in ../shared/data/real/NAME). An unknown case is an error. A real case
#   named on the command line fails when its pedigree is not there; real taken from the default
#   list is skipped with a warning then.
#
# Prints per case the median wall time, the peak resident memory and the time of each stage,
# then time(dog1e6) / time(dog1e5) when both ran. Fails when a run fails, when a hash differs
# from the recorded one, or when an --also binary writes other bytes.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

usage() { sed -n '5,22p' "$0" | sed 's/^# \{0,1\}//'; }

build="$repo/build-bench"
runs=3
data=""
hashes="$repo/bench/output_hashes.txt"
record=0
also=()
cases=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --hashes) hashes=$2; shift 2 ;;
    --record) record=1; shift ;;
    --also) also+=("$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"); shift 2 ;;
    --help|-h) usage; exit 0 ;;
    -*) echo "time_runs.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) cases+=("$1"); shift ;;
  esac
done
# The runs start inside each case's folder, so the build folder is made absolute.
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

generated_cases=(dog1e4 dog1e5 dog1e6 pairs1e6 cattle1e6 deep1e6 oneyear1e5 years1000 subpop50)
# Cases named on the command line must run; those of the default list may be skipped.
explicit=1
if [ ${#cases[@]} -eq 0 ]; then
  explicit=0
  cases=("${generated_cases[@]}" real)
fi

real_root="$(cd "$repo/.." && pwd)/shared/data/real"
expanded=()
# A case that cannot run: an error when it was asked for by name, a warning otherwise.
cannot_run() {
  if [ "$explicit" = 1 ]; then
    echo "time_runs.sh: $1; case $2 cannot run" >&2
    exit 2
  fi
  echo "time_runs.sh: $1; case $2 skipped" >&2
}
for c in "${cases[@]}"; do
  case "$c" in
    real)
      found=0
      if [ -d "$real_root" ]; then
        for d in "$real_root"/*/; do
          [ -d "$d" ] || continue # the pattern itself when the folder is empty
          if [ -f "$d/pedigree.csv" ]; then
            expanded+=("real:$(basename "$d")")
            found=1
          else
            echo "time_runs.sh: no pedigree.csv in ${d%/}; skipped" >&2
          fi
        done
      fi
      [ "$found" = 1 ] || cannot_run "no real pedigrees in $real_root" real
      ;;
    real:?*)
      if [ -f "$real_root/${c#real:}/pedigree.csv" ]; then
        expanded+=("$c")
      else
        cannot_run "no pedigree $real_root/${c#real:}/pedigree.csv" "$c"
      fi
      ;;
    *)
      known=0
      for g in "${generated_cases[@]}"; do [ "$c" = "$g" ] && known=1; done
      if [ "$known" = 0 ]; then
        echo "time_runs.sh: unknown case '$c' (known: ${generated_cases[*]} real real:NAME)" >&2
        exit 2
      fi
      expanded+=("$c")
      ;;
  esac
done
if [ ${#expanded[@]} -eq 0 ]; then
  echo "time_runs.sh: no case to run" >&2
  exit 2
fi

if [ ! -x /usr/bin/time ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARMELO_STAGE_TIMES=ON \
  -DTARMELO_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tarmelo generate_herdbook >/dev/null

temporary=0
if [ -z "$data" ]; then
  temporary=1
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
fi
mkdir -p "$data"
data=$(cd "$data" && pwd)

# generator arguments of a case: animals years subpopulations seed settings...
case_args() {
  case "$1" in
    dog1e4) echo "10000 40 5 1 shape=dog" ;;
    dog1e5) echo "100000 40 5 1 shape=dog" ;;
    dog1e6) echo "1000000 40 5 1 shape=dog" ;;
    pairs1e6) echo "1000000 40 5 1 shape=pairs" ;;
    cattle1e6) echo "1000000 30 5 1 shape=cattle map=yes" ;;
    deep1e6) echo "1000000 100 5 1 shape=dog" ;;
    oneyear1e5) echo "100000 1 5 1 shape=dog ages=0-0" ;;
    years1000) echo "100000 1000 5 1 shape=dog" ;;
    subpop50) echo "1000000 40 50 1 shape=dog" ;;
    *) return 1 ;;
  esac
}

# A steer file for a real pedigree; its data file is a link to the pedigree, never a copy.
real_case() {
  local dir=$1 source=$2
  mkdir -p "$dir"
  ln -sf "$source" "$dir/pedigree.csv"
  printf 'Real pedigree\r\npedigree.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\nother\r\nm\r\nen\r\ny\r\n0\r\n0\r\n' \
    >"$dir/tarmelo.ini"
}

prepare() {
  local c=$1 dir=$2 args
  if [ "${c%%:*}" = real ]; then
    real_case "$dir" "$(cd "$real_root/${c#real:}" && pwd)/pedigree.csv"
    return
  fi
  args=$(case_args "$c") || { echo "unknown case $c" >&2; exit 2; }
  local stamp="$dir/.generated"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$args" ]; then return; fi
  rm -rf "$dir"
  # shellcheck disable=SC2086
  "$build/generate_herdbook" "$dir" $args >/dev/null
  echo "$args" >"$stamp"
}

report_of() { find "$1" -maxdepth 1 -name '*.out' | head -n 1; }

# One whole-process run in the case folder; leaves console.txt, the report and time.txt.
run_once() {
  local dir=$1 bin=$2 out=$3
  rm -f "$dir"/*.out
  if ! (cd "$dir" && /usr/bin/time -v -o "$out.time" "$bin" </dev/null >"$out.console" 2>"$out.stderr"); then
    echo "run failed in $dir:" >&2
    tail -n 5 "$out.stderr" >&2
    exit 1
  fi
  local report
  report=$(report_of "$dir")
  if [ -n "$report" ]; then cp "$report" "$out.report"; else : >"$out.report"; fi
}

hash_of() { sha256sum <"$1" | cut -d' ' -f1; }

failed=0
declare -A wall_of
new_hashes=()
printf '%-34s %9s %8s  %s\n' case "wall s" "peak MB" "stages (s)"
for c in "${expanded[@]}"; do
  dir="$data/${c//:/_}"
  prepare "$c" "$dir"
  walls=()
  for r in $(seq 1 "$runs"); do
    run_once "$dir" "$build/tarmelo" "$dir/run$r"
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
                        for (i = 1; i <= n; ++i) s = s * 60 + p[i]; print s }' "$dir/run$r.time")
    walls+=("$wall $r")
  done
  median=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  mwall=${median% *}
  mrun=${median#* }
  rss=$(awk -F': ' '/Maximum resident set size/ { if ($2 > m) m = $2 } END { printf "%.0f", m / 1024 }' \
    "$dir"/run*.time)
  stages=$(grep -h '^stage times:' "$dir/run$mrun.stderr" | sed 's/^stage times: //' | tr '\n' ' ')
  printf '%-34s %9.2f %8s  %s\n' "$c" "$mwall" "$rss" "$stages"
  wall_of[$c]=$mwall

  console_hash=$(hash_of "$dir/run1.console")
  report_hash=$(hash_of "$dir/run1.report")
  for r in $(seq 2 "$runs"); do
    if ! cmp -s "$dir/run1.console" "$dir/run$r.console" || ! cmp -s "$dir/run1.report" "$dir/run$r.report"; then
      echo "  $c: run $r wrote other bytes than run 1" >&2
      failed=1
    fi
  done
  for bin in "${also[@]}"; do
    run_once "$dir" "$bin" "$dir/also"
    if ! cmp -s "$dir/run1.console" "$dir/also.console" || ! cmp -s "$dir/run1.report" "$dir/also.report"; then
      echo "  $c: $bin writes other console or report bytes" >&2
      failed=1
    else
      echo "  $c: $bin writes the same console and report bytes"
    fi
  done
  if [ "$record" = 1 ]; then
    new_hashes+=("$c $console_hash $report_hash")
  elif [ -f "$hashes" ] && grep -q "^$c " "$hashes"; then
    expected=$(grep "^$c " "$hashes" | head -n 1)
    if [ "$expected" != "$c $console_hash $report_hash" ]; then
      echo "  $c: output differs from the recorded hashes" >&2
      echo "    recorded $expected" >&2
      echo "    now      $c $console_hash $report_hash" >&2
      failed=1
    fi
  else
    echo "  $c: no recorded hashes to compare with"
  fi
  # Big herdbooks go as soon as they are timed unless they are kept on purpose.
  if [ "$temporary" = 1 ]; then rm -rf "$dir"; fi
done

if [ -n "${wall_of[dog1e5]:-}" ] && [ -n "${wall_of[dog1e6]:-}" ]; then
  awk -v a="${wall_of[dog1e6]}" -v b="${wall_of[dog1e5]}" \
    'BEGIN { printf "time(dog1e6) / time(dog1e5) = %.1f\n", (b > 0 ? a / b : 0) }'
fi

if [ "$record" = 1 ]; then
  touch "$hashes"
  for line in "${new_hashes[@]}"; do
    c=${line%% *}
    grep -v "^$c " "$hashes" >"$hashes.new" || true
    echo "$line" >>"$hashes.new"
    sort "$hashes.new" >"$hashes"
    rm -f "$hashes.new"
  done
  echo "hashes recorded in $hashes"
fi
exit "$failed"
