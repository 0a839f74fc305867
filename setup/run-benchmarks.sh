#!/usr/bin/env bash
# Builds the Release benchmarks and runs them on SQLite (a temporary file) and
# on a PostgreSQL server of their own, started for the run and stopped after.
# Each figure is printed beside the engine's floor: its own shell running the
# equivalent hand-written statements.
set -euo pipefail
cd "$(dirname "$0")/.."
setup/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
# Benchmarks that take a database URL run on both engines; the others fill
# their tables with SQLite's own statements and run on SQLite only.
both_engines=(db/bench_tabledataset)
sqlite_only=(stock/bench_stock stock/bench_monthlystock stock/bench_charts sample/bench_sampledatabase report/bench_report production/bench_statusreport)
cmake --build build-release -j "$(nproc)" --target $(for b in "${both_engines[@]}" "${sqlite_only[@]}"; do basename "$b"; done)
server=$(mktemp -d /tmp/yingfengda-bench-pg.XXXXXX)
trap 'setup/stop-postgresql.sh "$server"' EXIT
pg_url=$(setup/start-postgresql.sh "$server")
for b in "${both_engines[@]}"; do
  echo "== $b on SQLite"
  "build-release/bench/$b"
  echo "== $b on PostgreSQL"
  "build-release/bench/$b" "$pg_url"
done
for b in "${sqlite_only[@]}"; do
  echo "== $b on SQLite"
  "build-release/bench/$b"
done
