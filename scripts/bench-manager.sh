#!/usr/bin/env bash
# The manager's benchmark: builds what it needs (if not built yet), then starts
# Tavrel.exe as a person does (fresh profile, the demonstration system chosen in the
# password dialog), opens every screen of the navigation tree with the mouse and
# prints the start to the filled main window, each screen switch (median, worst and
# the slowest named) and the manager's memory (tools/tour/bench).
#   scripts/bench-manager.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD_DIR" --target manager_bench Tavrel tavrel_language_database -- -j"${DEV_JOBS:-$(nproc)}" \
    > "$BUILD_DIR/bench-build.log" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$BUILD_DIR/bench-build.log" | tail -n 40
  echo "build failed (full log: $BUILD_DIR/bench-build.log)"
  exit 1
fi
source scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
cd "$BUILD_DIR/bin"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$WINE_LOADER" ./manager_bench.exe "${1:-1}"
