#!/usr/bin/env bash
# Puts Contalia in the user's applications menu: a freedesktop entry and the
# icon, pointing at the program installed in FOLDER. Installing again
# replaces these two files and touches nothing else.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(cd "${1:?uso: install-menu-entry.sh CARTELLA_PROGRAMMA}" && pwd)"
data="${XDG_DATA_HOME:-$HOME/.local/share}"

mkdir -p "$data/applications" "$data/icons/hicolor/scalable/apps"
install -m 0644 "$root/resources/pictures/contalia.svg" "$data/icons/hicolor/scalable/apps/contalia.svg"
entry="$data/applications/contalia.desktop"
cat >"$entry.new" <<DESKTOP
[Desktop Entry]
Type=Application
Version=1.0
Name=Contalia
GenericName=Registro delle spese
Comment=Il registro delle spese dell'anno solare per la famiglia e la piccola impresa
Exec="$folder/contalia"
Path=$folder
Icon=contalia
Terminal=false
Categories=Office;Finance;
DESKTOP
mv -f "$entry.new" "$entry"
command -v update-desktop-database >/dev/null && update-desktop-database -q "$data/applications" || true
