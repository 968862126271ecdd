#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its own folder
# (default ~/Contalia, or the folder given) with its applications menu entry,
# and starts it from there. Archives already in that folder are never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$HOME/Contalia}"

"$root/scripts/install-deps.sh" run
"$root/scripts/install.sh" "$folder"
echo "Contalia installed in $folder, and in the applications menu"
exec "$folder/contalia"
