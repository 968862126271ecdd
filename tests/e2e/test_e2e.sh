#!/usr/bin/env bash
# CTest entry: installs the finished build into a temporary program folder
# (its menu entry into a temporary HOME) and runs the end-to-end scenario.
#   test_e2e.sh BUILD_FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?uso: test_e2e.sh CARTELLA_BUILD}"
tmp="$(mktemp -d /tmp/contalia-e2e-prog.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" bash "$here/../../scripts/install.sh" "$tmp/prog" "$build" >/dev/null
bash "$here/run_e2e.sh" "$tmp/prog"
