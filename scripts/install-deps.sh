#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those missing; quick when everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qtbase5-dev libqt5svg5-dev qttranslations5-l10n
  libkchart-dev  # the statistics chart
  libxlsxwriter-dev libzip-dev xdg-utils  # the export files, and asking the desktop which program opens them
  libreoffice-calc-nogui libreoffice-writer-nogui  # tests read the export files back with a real office suite
  fonts-liberation fonts-dejavu-core
  clang clang-format libclang-rt-14-dev  # fuzz harnesses, formatting check
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
