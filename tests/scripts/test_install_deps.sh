#!/usr/bin/env bash
# The dependency script against a stand-in apt: it never lets apt remove a
# package, the run command installs no office suite, and the test command
# installs the windowless suite only where no LibreOffice is there; no Qt 5
# package is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
for tool in grep id; do ln -s "$(command -v "$tool")" "$fake/$tool"; done
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$fake/dpkg-query"  # every package missing
printf '#!%s\necho "$*" >>"$APT_LOG"\n[ "$1" = update ] || exit "${APT_STATUS:-0}"\n' "$(command -v bash)" >"$fake/apt-get"
chmod +x "$fake/dpkg-query" "$fake/apt-get"

fail() {
  echo "FAIL: $1"
  cat "$APT_LOG"
  exit 1
}

# install PURPOSE WITH_OFFICE: runs the script, leaving apt's calls in $APT_LOG.
install() {
  export APT_LOG="$fake/apt-$1-$2.log"
  rm -f "$fake/soffice"
  if [ "$2" = with-office ]; then
    printf '#!/bin/true\n' >"$fake/soffice"
    chmod +x "$fake/soffice"
  fi
  PATH="$fake" "$(command -v bash)" "$root/scripts/install-deps.sh" "$1" >/dev/null
  [ "$(head -n1 "$APT_LOG")" = update ] || fail "apt-get update does not come first"
  grep -q -- "^install .*--no-remove" "$APT_LOG" || fail "install without --no-remove"
}

install run without-office
grep -q "libreoffice" "$APT_LOG" && fail "the run command installs an office suite"
grep -q "qt6-base-dev" "$APT_LOG" || fail "the run command misses the program's own packages"
grep -q "qt5\|qtbase5" "$APT_LOG" && fail "a Qt 5 package is installed"
grep -q "libexpat1-dev" "$APT_LOG" || fail "the run command misses the workbook reader's XML parser"
install test with-office
grep -q "libreoffice" "$APT_LOG" && fail "the test command replaces the LibreOffice that is there"
grep -q "clang" "$APT_LOG" || fail "the test command misses the test packages"
grep -q "qt5\|qtbase5" "$APT_LOG" && fail "the test command installs a Qt 5 package"
install test without-office
grep -q "libreoffice-calc-nogui" "$APT_LOG" || fail "the test command installs no LibreOffice where none is"

# apt refusing (a conflict under --no-remove) stops the script with a message.
export APT_STATUS=100
if message="$(PATH="$fake" "$(command -v bash)" "$root/scripts/install-deps.sh" run 2>&1)"; then
  fail "a refused install is reported as success"
fi
echo "$message" | grep -q "Nothing was removed" || fail "no message for a refused install: $message"
echo "install-deps: all checks passed"
