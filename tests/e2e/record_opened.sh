#!/bin/sh
# Stand-in for the desktop's office program: records the file it is asked to open.
printf '%s\n' "$@" >> "${CONTALIA_E2E_OPENED:?}"
