#!/usr/bin/env bash
# Builds (unless a finished build folder is given) and installs the program
# into its own folder, with its applications menu entry:
#   install.sh FOLDER [BUILD_FOLDER]
# Archives already in the folder are never touched. What the install step
# has to say about the password store is shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:?uso: install.sh CARTELLA_PROGRAMMA [CARTELLA_BUILD]}"
build="${2:-}"
if [ -z "$build" ]; then
  "$root/scripts/build.sh"
  build="$root/build-program"
fi
mkdir -p "$folder"
cmake --install "$build" --prefix "$folder" | { grep -v '^-- ' || true; }
"$root/scripts/install-menu-entry.sh" "$folder"
