#!/usr/bin/env bash
# Every option that --help lists is offered by the bash completion (from all
# but its last character) and named in the manual page.
# Usage: check-completion.sh PROGRAM COMPLETION MAN_SOURCE
set -euo pipefail
program=$1 completion=$2 man_source=$3
. "$completion"
offered() {
  COMP_WORDS=(tipsearch "$1") COMP_CWORD=1 COMPREPLY=()
  _tipsearch 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}"
}
status=0
options=$("$program" --help | grep -oE '^  (-[A-Za-z], )?--[a-z-]+(=[A-Z]+)?' | grep -oE -- '--[a-z-]+(=)?|-[A-Za-z]\b')
[ -n "$options" ] || { echo "no options found in --help" >&2; exit 1; }
for option in $options; do
  # The whole list first: grep -q in a pipe would stop reading at its match,
  # and the write it cuts off would fail the pipe under pipefail.
  list=$(offered "${option%?}")
  grep -qx -- "$option" <<<"$list" || { echo "the completion does not offer $option" >&2; status=1; }
  name=${option%=}
  grep -qF -- "${name//-/\\-}" "$man_source" || { echo "the manual page does not name $name" >&2; status=1; }
done
exit $status
