#!/usr/bin/env bash
# End-to-end test on a real X display: Xvfb, openbox, a private D-Bus
# session with the accessibility bus, the installed program driven through
# AT-SPI (to find the controls) and xdotool (to type and click).
#   run_e2e.sh PROGRAM_FOLDER   (a folder made by scripts/install.sh)
# Everything else (HOME, XDG folders, the display) is private and temporary.
# Exit 0 when every step passed, 1 when one failed, 77 when a tool is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prog="${1:?uso: run_e2e.sh CARTELLA_PROGRAMMA}"
prog="$(cd "$prog" && pwd)"

missing=()
for tool in Xvfb openbox xdotool dbus-run-session xdg-mime /usr/bin/python3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: missing ${missing[*]} (apt-get install xvfb openbox xdotool dbus dbus-x11 at-spi2-core python3-pyatspi x11-utils)" >&2
  exit 77
fi

work="$(mktemp -d /tmp/contalia-e2e.XXXXXX)"
pids=()
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ "$status" -eq 0 ] && [ -z "${CONTALIA_E2E_KEEP:-}" ]; then rm -rf "$work"; else echo "work folder kept: $work" >&2; fi
  exit "$status"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config" "$work/data/applications" "$work/cache" "$work/runtime" "$work/shots"
chmod 700 "$work/runtime"

# Xvfb picks a free display and writes its number on the given descriptor;
# 96 dpi, as an ordinary X server declares, so the screen factor is 1.
exec 5> "$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 5>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_DIRS="$work/data:/usr/local/share:/usr/share"
export LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER || true

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# The stand-in for the desktop's spreadsheet program: it records the file it is given.
cat >"$work/data/applications/contalia-e2e-recorder.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Contalia e2e recorder
Exec=$here/record_opened.sh %f
MimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.template;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;
NoDisplay=true
DESKTOP
cat >"$work/config/mimeapps.list" <<MIME
[Default Applications]
application/vnd.openxmlformats-officedocument.spreadsheetml.template=contalia-e2e-recorder.desktop
application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=contalia-e2e-recorder.desktop
MIME
# The program asks for the template type; xdg-open, with no desktop named,
# looks at the file itself (file(1) says .sheet), so the stand-in takes both.
export CONTALIA_E2E_OPENED="$work/opened.txt"
export CONTALIA_E2E_SHOTS="$work/shots"

# Qt turns its AT-SPI bridge on when asked, without a screen reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
dbus-run-session -- /usr/bin/python3 "$here/e2e_scenario.py" "$prog"
