#!/usr/bin/env bash
# The menu entry points at the installed program, and installing again
# replaces the entry and the icon and nothing else.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Contalia" "$home/.local/share/applications"
echo "keep" >"$home/.local/share/applications/other.desktop"

for run in 1 2; do
  HOME="$home" XDG_DATA_HOME= bash "$root/scripts/install-menu-entry.sh" "$home/Contalia"
done
entry="$home/.local/share/applications/contalia.desktop"
grep -qx "Exec=\"$home/Contalia/contalia\"" "$entry" || { echo "FAIL: Exec line"; cat "$entry"; exit 1; }
grep -qx "Icon=contalia" "$entry" || { echo "FAIL: Icon line"; exit 1; }
grep -qx "Type=Application" "$entry" || { echo "FAIL: Type line"; exit 1; }
cmp -s "$root/resources/pictures/contalia.svg" "$home/.local/share/icons/hicolor/scalable/apps/contalia.svg" ||
  { echo "FAIL: icon"; exit 1; }
[ "$(cat "$home/.local/share/applications/other.desktop")" = keep ] || { echo "FAIL: other entry touched"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
