# Sourced by the run and test scripts: virtual displays and persistent wineservers for
# the build's Wine prefixes, all stopped again by wine_env_stop.
# Needs BUILD_DIR and scripts/arch.sh. WINE_ENTER, when set, is a launcher that every
# Wine and display command runs through (scripts/i386-run.sh: inside the i386 root).
#
# Display lanes. Lane 0 is the build's own prefix ($BUILD_DIR/wineprefix) on the
# caller's display or a virtual one: the run command and every test that is no window
# test run there. WINE_LANES more lanes (default none) are for window tests, which
# send real input, take the focus and photograph the screen: each lane is a virtual
# display of its own with a prefix of its own ($BUILD_DIR/wineprefix-lane<N>), its
# wineserver and desktop keeper, so window tests in different lanes never see each
# other's windows, focus, registry, named objects or COM port names. ctest hands the
# lanes out as the resource "displays" (the file $WINE_RESOURCE_SPEC, passed with
# --resource-spec-file): a window test asks for one with the test property
# RESOURCE_GROUPS displays:1, and the build's wine-run.sh runs it in the lane it got.
# What the lanes still share is the host's: loopback ports, the build folder's files.

WINE_ENV_PIDS=() WINE_ENV_PREFIXES=()

# wine_enter COMMAND...: runs COMMAND where the build's Wine runs.
wine_enter() {
  ${WINE_ENTER:+"$WINE_ENTER"} "$@"
}

# The lane count for a ctest run of JOBS jobs (default: one per core): PER_FOUR lanes
# (default 3) for every four cores, at most JOBS. A window test keeps about one core
# busy (Wine's window management, the X server, the program), and window tests are
# about two thirds of the suite's time: with a lane for every second core they were
# the suite's last minutes, run four at a time on a machine at a load of 2. The other
# cores run the tests that need no display. WINE_LANES set by hand wins.
wine_lane_count() {
  local jobs="${1:-$(nproc)}" per_four="${2:-3}" lanes
  lanes=$(( $(nproc) * per_four / 4 ))
  [ "$lanes" -le "$jobs" ] || lanes=$jobs
  [ "$lanes" -ge 1 ] || lanes=1
  echo "${WINE_LANES:-$lanes}"
}

wine_lane_prefix() {
  if [ "$1" -eq 0 ]; then echo "$BUILD_DIR/wineprefix"; else echo "$BUILD_DIR/wineprefix-lane$1"; fi
}

# wine_launch_display: starts a virtual display for a lane; in REPLY the file where it
# names itself, for wine_await_display. Several start side by side: under emulation
# each takes seconds.
wine_launch_display() {
  # Xvfb takes a free display itself and names it once it accepts connections, so
  # that two runs starting at once never end up on one display (which the first to
  # finish would take away from the other). A simple command, not wine_enter: its
  # id must be the display's own.
  local display_file
  display_file=$(mktemp)
  ${WINE_ENTER:+"$WINE_ENTER"} Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  WINE_ENV_PIDS+=($!)
  REPLY="$display_file"
}

# wine_await_display FILE: the display's name in REPLY (":N") once it accepts connections.
wine_await_display() {
  local display_file="$1"
  for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    echo "wine: the virtual display did not start" >&2
    return 1
  fi
  REPLY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
}

# wine_prepare_prefix: the settings every prefix gets, once (WINEPREFIX and DISPLAY
# name the lane's). The marker says they were made, whoever created the prefix first.
wine_prepare_prefix() {
  [ ! -f "$WINEPREFIX/.prepared" ] || return 0
  echo "wine: preparing the prefix $WINEPREFIX"
  [ -f "$WINEPREFIX/system.reg" ] || wine_enter "$WINE_LOADER" wineboot -i >/dev/null 2>&1 || true
  # No crash dialogs: a crashing test must fail, not wait for a click.
  wine_enter "$WINE_LOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
  wine_enter "$WINE_LOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1 || true
  wine_enter "$WINE_LOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d 'false' /f >/dev/null 2>&1 || true
  wine_enter "$WINE_SERVER" -w
  touch "$WINEPREFIX/.prepared"
}

# wine_start_session: the persistent wineserver of the lane's prefix (WINEPREFIX names
# the lane's).
wine_start_session() {
  if ! wine_enter "$WINE_SERVER" -p; then
    echo "wine: a wineserver already runs for $WINEPREFIX (another run in the same build folder?)" >&2
    return 1
  fi
  WINE_ENV_PREFIXES+=("$WINEPREFIX")
}

# wine_start_desktop LANE: Wine's services and desktop of the lane's prefix, and the
# desktop keeper (WINEPREFIX and DISPLAY name the lane's), whose process id it leaves in
# $BUILD_DIR/desktop-keeper-lane<LANE>.pid. The lanes start side by side, each in a
# subshell: under emulation each takes seconds.
wine_start_desktop() {
  # Start Wine's own services and desktop now, detached from any pipe: started by
  # the first test instead, they would inherit its output and hold ctest's pipe open.
  wine_enter "$WINE_LOADER" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Keeps the desktop open between test programs (tools/desktopkeeper), once built,
  # and starts it detached like the services above.
  if [ -f "$BUILD_DIR/bin/desktop_keeper.exe" ]; then
    local ready="$BUILD_DIR/desktop-keeper-lane$1.ready"
    rm -f "$ready"
    ${WINE_ENTER:+"$WINE_ENTER"} "$WINE_LOADER" "$BUILD_DIR/bin/desktop_keeper.exe" "Z:$ready" \
      </dev/null >/dev/null 2>&1 &
    echo $! > "$BUILD_DIR/desktop-keeper-lane$1.pid"
    for _ in $(seq 600); do [ -e "$ready" ] && break; sleep 0.1; done
    rm -f "$ready"
  fi
}

wine_env_start() {
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINELOADER="$WINE_LOADER" WINESERVER="$WINE_SERVER"
  export WINEDEBUG=-all
  # capi2032=n: the ISDN transport uses our CAPI driver beside the programs, not Wine's bridge.
  export WINEDLLOVERRIDES="mscoree,mshtml=;capi2032=n"
  # ANSI code page 1252, the one the programs' texts are written in.
  export LANG=en_US.UTF-8 LC_ALL=C.UTF-8
  WINE_ENV_PIDS=() WINE_ENV_PREFIXES=()
  local lanes="${WINE_LANES:-0}" lane

  local own_display= display_files=() display_file
  if [ -n "${CI:-}" ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    wine_launch_display
    own_display="$REPLY"
    XVFB_PID=${WINE_ENV_PIDS[-1]}  # the run command says where its windows are
  fi
  for ((lane = 1; lane <= lanes; lane++)); do
    wine_launch_display
    display_files+=("$REPLY")
  done
  if [ -n "$own_display" ]; then
    wine_await_display "$own_display" || return 1
    export DISPLAY="$REPLY"
  fi
  local displays=("$DISPLAY")
  for display_file in "${display_files[@]}"; do
    wine_await_display "$display_file" || return 1
    displays+=("$REPLY")
  done

  # The prefixes are made side by side: a new one takes Wine a while.
  local preparing=()
  for ((lane = 0; lane <= lanes; lane++)); do
    WINEPREFIX="$(wine_lane_prefix $lane)" DISPLAY="${displays[$lane]}" wine_prepare_prefix &
    preparing+=($!)
  done
  local pid failed=
  for pid in "${preparing[@]}"; do wait "$pid" || failed=1; done
  [ -z "$failed" ] || return 1

  local spec_displays=() starting=() keeper
  for ((lane = 0; lane <= lanes; lane++)); do
    WINEPREFIX="$(wine_lane_prefix $lane)" wine_start_session || return 1
  done
  for ((lane = 0; lane <= lanes; lane++)); do
    WINEPREFIX="$(wine_lane_prefix $lane)" DISPLAY="${displays[$lane]}" wine_start_desktop $lane &
    starting+=($!)
  done
  for pid in "${starting[@]}"; do wait "$pid" || true; done
  for ((lane = 0; lane <= lanes; lane++)); do
    keeper="$BUILD_DIR/desktop-keeper-lane$lane.pid"
    if [ -f "$keeper" ]; then
      WINE_ENV_PIDS+=("$(cat "$keeper")")
      rm -f "$keeper"
    fi
    [ "$lane" -gt 0 ] || continue
    export "WINE_LANE_${lane}_DISPLAY=${displays[$lane]}"
    spec_displays+=("{\"id\": \"$lane\", \"slots\": 1}")
  done
  # ctest's resource spec: one slot per lane, so one window test at a time in each.
  export WINE_RESOURCE_SPEC="$BUILD_DIR/lanes.json"
  local IFS=,
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "${spec_displays[*]}" \
    > "$WINE_RESOURCE_SPEC"
}

# Ends every lane's wineserver (and with it the lane's Wine processes), desktop keeper
# and virtual display, each by its own prefix or process id.
wine_env_stop() {
  local prefix pid
  for prefix in "${WINE_ENV_PREFIXES[@]}"; do
    WINEPREFIX="$prefix" wine_enter "$WINE_SERVER" -k >/dev/null 2>&1 || true
  done
  for pid in "${WINE_ENV_PIDS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
  done
  wait 2>/dev/null || true
  WINE_ENV_PIDS=() WINE_ENV_PREFIXES=()
}
