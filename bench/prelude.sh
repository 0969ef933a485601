# shellcheck shell=bash
# Sourced by the bench scripts after `cd` to the project: sets program (the
# first argument, or build/release/tipsearch built now) and work (a scratch
# folder removed at the end).
program=${1:-}
if [ -z "$program" ]; then
  cmake --workflow --preset release >/dev/null
  program=build/release/tipsearch
fi
program=$(realpath "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
