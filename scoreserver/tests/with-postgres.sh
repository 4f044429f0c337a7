#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server of its own (a new cluster in a
# temporary folder, reachable only through a unix socket there) and stops it afterwards.
# The command finds the server in WTRQ_TEST_POSTGRES, a libpq connection string for the
# superuser; WTRQ_TEST_POSTGRES_SERVING connects as wtrq_serving, a role with no rights of its
# own (what a server runs as); WTRQ_TEST_POSTGRES_STOP and WTRQ_TEST_POSTGRES_START are shell
# commands that stop the cluster at once (as a crash would) and start it again.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z "$bindir" ]]; then
  echo "with-postgres: no PostgreSQL server installed (Debian package postgresql)" >&2
  exit 1
fi
folder=$(mktemp -d /tmp/wtrq-postgres.XXXXXX)
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  # The server refuses to run as root.
  chown postgres: "$folder"
  as_owner=(runuser -u postgres --)
fi
stop() {
  "${as_owner[@]}" "$bindir/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
"${as_owner[@]}" "$bindir/initdb" -D "$folder/data" -A trust -U postgres --no-sync >"$folder/initdb.log" 2>&1 ||
  { cat "$folder/initdb.log" >&2; exit 1; }
# In the cluster's own settings, so that a start after a stop finds the same socket.
cat >>"$folder/data/postgresql.conf" <<CONF
unix_socket_directories = '$folder'
listen_addresses = ''
max_connections = 40
shared_buffers = 32MB
CONF
ctl="${as_owner[*]} $bindir/pg_ctl -D $folder/data -l $folder/server.log"
$ctl -w start >/dev/null || { cat "$folder/server.log" >&2; exit 1; }
"$bindir/psql" -X -q -h "$folder" -U postgres -d postgres -c "CREATE ROLE wtrq_serving LOGIN" >/dev/null
export WTRQ_TEST_POSTGRES="host=$folder user=postgres"
export WTRQ_TEST_POSTGRES_SERVING="host=$folder user=wtrq_serving"
export WTRQ_TEST_POSTGRES_STOP="$ctl -m immediate stop >/dev/null"
export WTRQ_TEST_POSTGRES_START="$ctl -w start >/dev/null"
"$@"
