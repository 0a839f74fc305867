#!/usr/bin/env bash
# Builds the Release benchmarks and runs every one of them on SQLite (a
# temporary file) and on PostgreSQL: on the server whose URL is given, or on a
# server of their own, started for the run and stopped after. Each figure is
# printed beside the same engine's floor: its own shell (sqlite3, psql)
# running the equivalent hand-written statements.
#
# Usage: setup/run-benchmarks.sh [POSTGRESQL-URL]   (its catalog's tables are dropped)
set -euo pipefail
cd "$(dirname "$0")/.."
setup/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
benchmarks=(db/bench_tabledataset db/bench_csvtransfer reference/bench_gridexport stock/bench_stock stock/bench_monthlystock stock/bench_stocktaking
            report/bench_report production/bench_statusreport sales/bench_quotations
            accounts/bench_statement accounts/bench_settlements shell/bench_changelog
            stock/bench_monthclosing)
cmake --build build-release -j "$(nproc)" --target $(for b in "${benchmarks[@]}"; do basename "$b"; done)
pg_url=${1:-}
if [ -z "$pg_url" ]; then
  server=$(mktemp -d /tmp/yingfengda-bench-pg.XXXXXX)
  trap 'setup/stop-postgresql.sh "$server"' EXIT
  pg_url=$(setup/start-postgresql.sh "$server")
fi
# A benchmark that misses a target or finds differing figures says so and
# exits non-zero; the others still run.
failed=0
for b in "${benchmarks[@]}"; do
  echo "== $b on SQLite"
  "build-release/bench/$b" || failed=1
  echo "== $b on PostgreSQL"
  "build-release/bench/$b" "$pg_url" || failed=1
done
exit $failed
