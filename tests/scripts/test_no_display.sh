#!/usr/bin/env bash
# Started without a graphical desktop (over ssh, say), the program says so in
# Italian and exits with a status, without Qt's abort.
#   test_no_display.sh PROGRAM
set -uo pipefail
program="${1:?}"
said="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)"
status=$?
if [ "$status" -ne 2 ]; then
  echo "exit status $status, expected 2: $said"
  exit 1
fi
case "$said" in
  "Contalia ha bisogno di un desktop grafico"*) ;;
  *) echo "unexpected message: $said"; exit 1 ;;
esac
