#!/usr/bin/env bash
# Runs two builds of wtrq-scores in turns under the same load and prints, for each run, the
# stored submissions per second, the server's processor time per submission and whether every
# answered score is in the database.
#   compare-load.sh BEFORE_BUILD AFTER_BUILD [rounds] [seconds]
# BUILD is a build folder (such as build/default). Both get the same load, from the after
# build's load tool: every request from the next of 65 536 loopback addresses, so that the
# after server's default limits never refuse one, and both servers see as many client
# addresses. SQLite, --sync full, a database under /tmp.
set -euo pipefail
before=$1/scoreserver
after=$2/scoreserver
rounds=${3:-3}
seconds=${4:-8}
work=$(mktemp -d /tmp/wtrq-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT

run() {  # label build [load tool options]
  local label=$1 build=$2
  shift 2
  rm -f "$work"/scores.db*
  "$build/wtrq-scores" --listen 127.0.0.1:0 --db "$work/scores.db" >"$work/server.out" 2>&1 &
  local pid=$! port=
  for _ in $(seq 1 100); do
    port=$(sed -n 's|.*serving http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
    [[ -n "$port" ]] && break
    sleep 0.1
  done
  [[ -n "$port" ]] || { echo "$label: the server did not start"; cat "$work/server.out"; return 1; }
  local out
  out=$("$after/bench/wtrq-scores-load" --port "$port" --clients 64 --requests 100000000 \
          --seconds "$seconds" --tag x "$@" || true)
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" || true
  local answered rate rows
  answered=$(sed -n 's/.*answered \([0-9]*\),.*/\1/p' <<<"$out")
  rate=$(sed -n 's/.* \([0-9]*\) submissions\/s/\1/p' <<<"$out")
  rows=$(sqlite3 "$work/scores.db" 'select count(*) from scores')
  local hz
  hz=$(getconf CLK_TCK)
  echo "$label: $rate submissions/s, answered $answered, rows $rows," \
       "server $(awk -v t="$ticks" -v n="$answered" -v hz="$hz" 'BEGIN { printf "%.1f", t * 1e6 / hz / n }') µs each," \
       "load average $(cut -d' ' -f1 /proc/loadavg)"
}

for _ in $(seq 1 "$rounds"); do
  run before "$before" --addresses 127.1.0.0-127.1.255.255
  run after "$after" --addresses 127.1.0.0-127.1.255.255
done
