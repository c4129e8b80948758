# Sourced by the run and test scripts: a virtual display and one persistent
# wineserver for the build's Wine prefix, both stopped again by wine_env_stop.
# Needs BUILD_DIR and scripts/arch.sh. WINE_ENTER, when set, is a launcher that every
# Wine and display command runs through (scripts/i386-run.sh: inside the i386 root).

# wine_enter COMMAND...: runs COMMAND where the build's Wine runs.
wine_enter() {
  ${WINE_ENTER:+"$WINE_ENTER"} "$@"
}

wine_env_start() {
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINELOADER="$WINE_LOADER" WINESERVER="$WINE_SERVER"
  export WINEDEBUG=-all
  # capi2032=n: the ISDN transport uses our CAPI driver beside the programs, not Wine's bridge.
  export WINEDLLOVERRIDES="mscoree,mshtml=;capi2032=n"
  # ANSI code page 1252, the one the programs' texts are written in.
  export LANG=en_US.UTF-8 LC_ALL=C.UTF-8

  if [ -n "${CI:-}" ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    # Xvfb takes a free display itself and names it once it accepts connections, so
    # that two runs starting at once never end up on one display (which the first to
    # finish would take away from the other). A simple command, not wine_enter: its
    # id must be the display's own.
    local display_file
    display_file=$(mktemp)
    ${WINE_ENTER:+"$WINE_ENTER"} Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done
    if [ ! -s "$display_file" ]; then
      rm -f "$display_file"
      echo "wine: the virtual display did not start" >&2
      return 1
    fi
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
  fi

  # The marker says the settings below were made, whoever created the prefix first.
  if [ ! -f "$WINEPREFIX/.prepared" ]; then
    echo "wine: preparing the prefix $WINEPREFIX"
    [ -f "$WINEPREFIX/system.reg" ] || wine_enter "$WINE_LOADER" wineboot -i >/dev/null 2>&1 || true
    # No crash dialogs: a crashing test must fail, not wait for a click.
    wine_enter "$WINE_LOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    wine_enter "$WINE_LOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1 || true
    wine_enter "$WINE_LOADER" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d 'false' /f >/dev/null 2>&1 || true
    wine_enter "$WINE_SERVER" -w
    touch "$WINEPREFIX/.prepared"
  fi
  if ! wine_enter "$WINE_SERVER" -p; then
    echo "wine: a wineserver already runs for $WINEPREFIX (another run in the same build folder?)" >&2
    return 1
  fi
  # Start Wine's own services and desktop now, detached from any pipe: started by
  # the first test instead, they would inherit its output and hold ctest's pipe open.
  wine_enter "$WINE_LOADER" cmd /c exit </dev/null >/dev/null 2>&1 || true
  # Keeps the desktop open between test programs (tools/desktopkeeper), once built,
  # and starts it detached like the services above.
  if [ -f "$BUILD_DIR/bin/desktop_keeper.exe" ]; then
    local ready="$BUILD_DIR/desktop-keeper.ready"
    rm -f "$ready"
    ${WINE_ENTER:+"$WINE_ENTER"} "$WINE_LOADER" "$BUILD_DIR/bin/desktop_keeper.exe" "Z:$ready" \
      </dev/null >/dev/null 2>&1 &
    KEEPER_PID=$!
    for _ in $(seq 600); do [ -e "$ready" ] && break; sleep 0.1; done
    rm -f "$ready"
  fi
}

wine_env_stop() {
  wine_enter "$WINE_SERVER" -k >/dev/null 2>&1 || true
  [ -n "${KEEPER_PID:-}" ] && kill "$KEEPER_PID" >/dev/null 2>&1 || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" >/dev/null 2>&1 || true
  wait 2>/dev/null || true
}
