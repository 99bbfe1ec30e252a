#!/usr/bin/env bash
# valgrind-host.sh VALGRIND HOST WORKDIR
# Creates the demo database with a plain run, then runs the host under memcheck on it.
set -euo pipefail
valgrind=$1 host=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
# The demo's settings the host writes when it makes the installation stay in the work folder.
export CORVANA_HOST_CONFIG="$work/corvana.ini"
"$host" --db "$work/demo.db" --screenshot "$work/plain.png" --print-to "$work/print" >/dev/null
"$valgrind" --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  --error-exitcode=99 --num-callers=30 --log-file="$work/memcheck.log" \
  --suppressions="$(dirname "$0")/qt-threadpool.supp" \
  "$host" --db "$work/demo.db" --screenshot "$work/memcheck.png" --print-to "$work/print" >/dev/null || {
  rc=$?
  cat "$work/memcheck.log"
  exit $rc
}
grep -E "ERROR SUMMARY|definitely lost" "$work/memcheck.log"
test -s "$work/memcheck.png"
