#!/bin/sh
# The wine prefix and session that the windows tests share (a ctest fixture).
#
#   WineSession.sh start   makes the prefix afresh, then starts one wine
#                          session that every windows test joins
#   WineSession.sh stop    ends that session
#
# WINEPREFIX names the prefix. Wine's own messages go to $WINEPREFIX.log, not
# to ctest: wine's background processes outlive this script, and one holding
# ctest's output pipe would keep the test from ending.
set -u
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
log="$WINEPREFIX.log"

fail() {
  echo "$1 (wine's messages from $log follow)"
  cat "$log" 2>/dev/null
  exit 1
}

case "${1-}" in
  start)
    # A session left by an interrupted run would keep the old prefix open.
    if wineserver -k >/dev/null 2>&1; then wineserver -w >/dev/null 2>&1; fi
    rm -rf "$WINEPREFIX"
    : >"$log"
    wineboot -i </dev/null >>"$log" 2>&1 || fail "wineboot -i could not make the prefix $WINEPREFIX"
    # Until this session has ended, its registry is not all on disk.
    wineserver -w >>"$log" 2>&1
    # One server for all tests. It stays 60 s after the last program, so the
    # session lasts from test to test and still goes away without "stop".
    wineserver -p60 </dev/null >/dev/null 2>&1 || fail "wineserver did not start"
    # The session's system processes start now, not in the first test.
    wineboot </dev/null >>"$log" 2>&1 || fail "the wine session did not start"
    echo "wine prefix $WINEPREFIX ready"
    ;;
  stop)
    wineserver -k >/dev/null 2>&1
    echo "wine session ended"
    ;;
  *)
    echo "usage: WineSession.sh start|stop" >&2
    exit 2
    ;;
esac
