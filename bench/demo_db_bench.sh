#!/usr/bin/env bash
# Generation time and database size of pelvan-demo-db per scale.
# Usage: bench/demo_db_bench.sh [build-dir] [scale...]     (default: build, scales 1 and 50)
# Writes one line per scale: scale, seconds, size in MB, rows of ZAAK and VLAGHISTORIE.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
scales=("$@")
[ ${#scales[@]} -eq 0 ] && scales=(1 50)
exe="$build/db/pelvan-demo-db"
[ -x "$exe" ] || { echo "pelvan-demo-db not built in $build (cmake --build $build --target pelvan-demo-db)" >&2; exit 1; }
work="$(mktemp -d "${TMPDIR:-/tmp}/pelvan-demo-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

printf "%-6s %10s %10s %10s %14s\n" scale seconds MB zaken vlaggen
for scale in "${scales[@]}"; do
  out="$work/demo-$scale.fdb"
  start=$(date +%s.%N)
  "$exe" --out "$out" --scale "$scale" --seed 1 --quiet
  end=$(date +%s.%N)
  size=$(stat -c %s "$out")
  counts=""
  if command -v isql-fb >/dev/null; then
    counts=$(printf 'select (select count(*) from zaak), (select count(*) from vlaghistorie) from rdb$database;\n' |
      isql-fb -user SYSDBA -q "$out" 2>/dev/null | awk 'NF==2 && $1 ~ /^[0-9]+$/ {print $1, $2}')
  fi
  read -r zaken vlaggen <<<"${counts:-- -}"
  printf "%-6s %10.1f %10.1f %10s %14s\n" "$scale" "$(echo "$end - $start" | bc)" "$(echo "$size / 1048576" | bc -l)" \
    "$zaken" "$vlaggen"
  rm -f "$out"
done
