#!/usr/bin/env bash
# Times whole runs of a Release build on synthetic herdbooks of growing size.
#   bench/time_runs.sh [build-dir] [sizes...]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
sizes=${*:-"10000 100000 1000000"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in $sizes; do
  "$build/generate_herdbook" "$work/$n" "$n" 40 5 >/dev/null
  start=$(date +%s.%N)
  (cd "$work/$n" && "$build/tarmelo" </dev/null >console.txt)
  end=$(date +%s.%N)
  awk -v n="$n" -v s="$start" -v e="$end" 'BEGIN { printf "%9d animals: %6.2f s\n", n, e - s }'
done
