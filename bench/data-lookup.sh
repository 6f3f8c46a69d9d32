#!/usr/bin/env bash
# The item lookup on a store of 1,000,000 items, median and p99 of single lookups:
# our whole lookup path beside the raw client running the same prepared statement,
# on the embedded SQLite store and on a throwaway PostgreSQL server (ours through
# ODBC, the raw side through libpq). Goals: within 3x of raw on SQLite, within
# 1.5x on PostgreSQL. The store is made once (fixed seed) under the build folder.
#   bench/data-lookup.sh [benchmark options]        (BP_BUILD_DIR picks the build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BP_BUILD_DIR:-$root/build}

cmake --build "$build" --target data_lookup_bench >/dev/null
store=$build/bench-data/store-1m.db
if [ ! -f "$store" ] || [ "$root/scripts/make-demo-store.py" -nt "$store" ]; then
  python3 "$root/scripts/make-demo-store.py" "$store" --items 1000000
fi
exec "$build/bench/data_lookup_bench" --store="$store" --benchmark_min_time=2 \
  --benchmark_counters_tabular=true "$@"
