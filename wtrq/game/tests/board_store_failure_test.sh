#!/usr/bin/env bash
# A real game against a real wtrq-scores whose store cannot take the score: the board must say
# "Failure occured!" with no rows, never show a list as if the score were kept.
# Arguments: the wtrq program, the game data folder (holding data/), the wtrq-scores program and
# the store: "sqlite" (a database whose table refuses every insert) or "postgres" (the server
# runs on the PostgreSQL of with-postgres.sh, which is stopped once the game is over).
# SHOT_DIR=folder keeps the screenshots for a look.
set -uo pipefail
wtrq=$(realpath "$1")
data=$(realpath "$2")
scores=$(realpath "$3")
store=$4
source "$(dirname "${BASH_SOURCE[0]}")/../../scoreboard/tests/end_to_end_helpers.sh"

case $store in
  sqlite)
    # Reads work, every write fails: what a disk gone read-only or full looks like to the server.
    sqlite3 "$work/scores.db" "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL,
        score INTEGER NOT NULL, submitted INTEGER NOT NULL DEFAULT (strftime('%s','now')));
      CREATE TRIGGER no_room BEFORE INSERT ON scores BEGIN SELECT RAISE(ABORT, 'disk full'); END;" ||
      { fail "cannot make the refusing database"; exit 1; }
    start_score_server "$scores" || exit 1
    ;;
  postgres)
    [[ -n ${WTRQ_TEST_POSTGRES:-} ]] || { fail "run this under scoreserver/tests/with-postgres.sh"; exit 1; }
    "$scores" init --postgres "$WTRQ_TEST_POSTGRES" >/dev/null || { fail "wtrq-scores init failed"; exit 1; }
    start_score_server "$scores" --postgres "$WTRQ_TEST_POSTGRES" || exit 1
    ;;
  *) fail "unknown store $store"; exit 1 ;;
esac

play_short_game_to_the_board "$wtrq" "$data" || exit 1
if [[ $store == postgres ]]; then
  eval "$WTRQ_TEST_POSTGRES_STOP" || fail "the database did not stop"
fi
enter_name_and_see_the_failure

press_until_changed Escape "$game_pid" || fail "Escape did not leave the board"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended on Escape instead of returning to the menu"
exit $((failures > 0))
