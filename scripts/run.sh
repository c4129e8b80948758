#!/usr/bin/env bash
# Installs what is missing, builds the system and starts it under Wine: the
# communication server Brenlo from its folder, then the manager Tavrel. Without a
# display (or with CI set) it starts a virtual display of its own and tells how to
# look at it (scripts/screenshot.sh). The run ends when the manager is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_TARGET=system
source scripts/prepare.sh

SYSTEM_DIR="$BUILD_DIR/system"
echo "The system's programs and DLLs, in $SYSTEM_DIR:"
ls "$SYSTEM_DIR" | sed 's/^/  /'

display_file="$BUILD_DIR/run-display"
echo "$DISPLAY" > "$display_file"
trap 'rm -f "$display_file"; wine_env_stop' EXIT
trap 'exit 130' INT TERM
if [ -n "${XVFB_PID:-}" ]; then
  echo
  echo "No display to open on: the manager runs on a virtual display of its own ($DISPLAY)."
  echo "To see it, take a screenshot from another terminal:"
  echo "  scripts/screenshot.sh /tmp/tavrel.png"
fi

# The manager starts Brenlo itself only from the folder Brenlo recorded when it last
# started: on a fresh machine nothing is recorded yet, so Brenlo is started here first.
# Brenlo runs once per Wine prefix; a second start ends at once.
(cd "$SYSTEM_DIR" && exec "$WINE_LOADER" Brenlo.exe) </dev/null >/dev/null 2>&1 &
brenlo_pid=$!
sleep 3
if kill -0 "$brenlo_pid" 2>/dev/null; then
  echo "Started the communication server Brenlo (its icon sits in the tray)."
else
  echo "The communication server Brenlo runs already."
fi

cat <<'TEXT'

Starting the manager Tavrel. Its password dialog opens first:
  - tick "Demo Mode" and press OK for the built-in demonstration system (no
    telephone system needed);
  - or type the telephone system's password (five digits) and press OK to log in
    through Brenlo to a real Ortavi K470 on the serial line or ISDN (Brenlo's
    properties: double-click its icon in the tray, the small "Wine System Tray"
    window at the top left). Tools > BrenloServer Configuration
    names another computer's Brenlo.
TEXT
cd "$SYSTEM_DIR"
"$WINE_LOADER" Tavrel.exe
