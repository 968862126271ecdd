#!/usr/bin/env bash
# The run command's install step, into a temporary program folder: it shows
# what it did to a damaged password store, keeps the archives, and closes a
# store that others could read.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:?uso: test_install_step.sh BUILD_FOLDER}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
folder="$home/Contalia"
mkdir -p "$folder"
printf 'archive bytes' >"$folder/2024.rsa"
printf '[Accesso]\nValore=guasto\n' >"$folder/bfvve691.hgm"
chmod 0666 "$folder/bfvve691.hgm"

output="$(HOME="$home" XDG_DATA_HOME= "$root/scripts/install.sh" "$folder" "$build" 2>&1)"
echo "$output" | grep -q "Attenzione: l'archivio password non conteneva una password leggibile" ||
  { echo "FAIL: the replaced store is not reported: $output"; exit 1; }
echo "$output" | grep -q "$folder/bfvve691.hgm.bak" || { echo "FAIL: the notice does not say where the old store is"; exit 1; }
grep -q "Valore=guasto" "$folder/bfvve691.hgm.bak" || { echo "FAIL: damaged store not kept"; exit 1; }
[ "$(stat -c %a "$folder/bfvve691.hgm")" = 600 ] || { echo "FAIL: store mode $(stat -c %a "$folder/bfvve691.hgm")"; exit 1; }
[ "$(cat "$folder/2024.rsa")" = "archive bytes" ] || { echo "FAIL: archive touched"; exit 1; }
[ -x "$folder/contalia" ] && [ -x "$folder/contalia-cli" ] && [ -f "$folder/Guida.pdf" ] ||
  { echo "FAIL: program files missing"; exit 1; }

# Installing again keeps the store that now holds a password, and says nothing about it.
chmod 0644 "$folder/bfvve691.hgm"
before="$(cat "$folder/bfvve691.hgm")"
output="$(HOME="$home" XDG_DATA_HOME= "$root/scripts/install.sh" "$folder" "$build" 2>&1)"
[ "$(cat "$folder/bfvve691.hgm")" = "$before" ] || { echo "FAIL: a readable store was replaced"; exit 1; }
[ "$(stat -c %a "$folder/bfvve691.hgm")" = 600 ] || { echo "FAIL: readable store left open to others"; exit 1; }
echo "$output" | grep -q "archivio password" && { echo "FAIL: notice without cause: $output"; exit 1; }
[ ! -e "$folder/bfvve691.hgm.bak.2" ] || { echo "FAIL: a readable store was set aside"; exit 1; }
echo "install step: all checks passed"
