#!/usr/bin/env bash
# The program's windows started as the program starts them (offscreen), from
# the login window to the start screen and on, under valgrind's memcheck:
# any error reported with a frame in the program's own sources fails. Errors
# wholly inside the libraries (Qt, fontconfig) are theirs.
#   memcheck_startup.sh SOURCE_FOLDER FLOW_TEST_BINARY
set -euo pipefail
sources="${1:?}"
binary="${2:?}"
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=no --num-callers=30 --log-file="$log" \
  "$binary" startsAtTheLoginAlone walksThroughTheProgram >/dev/null
own="$(find "$sources/src" -name '*.cpp' -printf '%f\n' | sort -u | paste -sd'|')"
# One error a block of lines between two empty ones; kept when a frame is ours.
errors="$(awk -v own="\\\\((${own//./\\\\.}):[0-9]+\\\\)" '
  /^==[0-9]+== $/ { if (block ~ own) { print block; found++ } block = ""; next }
  { block = block $0 "\n" }
  END { if (block ~ own) { print block; found++ } exit found > 0 }' "$log")" || {
  echo "memcheck found errors in the program's own code:"
  echo "$errors"
  exit 1
}
grep -E "ERROR SUMMARY" "$log"
