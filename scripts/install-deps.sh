#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those; quick when
# everything is there. "install-deps.sh run" takes what building and running
# the program needs; "install-deps.sh test" adds what the tests need.
# No package is ever removed: a conflict stops the install and changes nothing.
set -euo pipefail
purpose="${1:-run}"

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libxlsxwriter-dev libzip-dev xdg-utils  # the export files, and asking the desktop which program opens them
  libexpat1-dev                           # reading workbooks back for the import
  fonts-liberation fonts-dejavu-core
)
if [ "$purpose" = test ]; then
  packages+=(clang clang-format libclang-rt-14-dev)  # fuzz harnesses, sanitizers, formatting check
  packages+=(valgrind)                               # the start-up checked for uninitialised reads
  # The end-to-end test: a real X display with a window manager, the
  # controls found through the accessibility bus, keys and clicks by xdotool.
  packages+=(xvfb openbox xdotool x11-utils dbus dbus-x11 at-spi2-core python3-pyatspi)
  # Tests read the export files back with a real office suite: whichever is
  # installed (the ordinary packages convert headless too), the windowless
  # one only where there is none, so a desktop's own suite is never replaced.
  if ! command -v soffice >/dev/null && ! command -v libreoffice >/dev/null; then
    packages+=(libreoffice-calc-nogui libreoffice-writer-nogui)
  fi
elif [ "$purpose" != run ]; then
  echo "uso: install-deps.sh [run|test]" >&2
  exit 2
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends --no-remove "${missing[@]}"; then
  echo "Installation stopped: apt would have to remove packages already installed, or could not install" \
    "${missing[*]}. Nothing was removed; install them by hand once the conflict is resolved." >&2
  exit 1
fi
