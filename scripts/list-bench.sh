#!/usr/bin/env bash
# The list benchmark: builds list_bench (if not built yet) and runs it under Wine on a
# virtual display: a list view over an item of 5,000 rows and over the demonstration
# data's largest list, timing activation to the first full paint, scrolling end to end
# and back, and sorting both ways.
#   scripts/list-bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
runs="${1:-1}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD_DIR" --target list_bench -- -j"${DEV_JOBS:-$(nproc)}" > "$BUILD_DIR/list-bench-build.log" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$BUILD_DIR/list-bench-build.log" | tail -n 40
  echo "build failed (full log: $BUILD_DIR/list-bench-build.log)"
  exit 1
fi

source scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
cd "$BUILD_DIR/bin"
"$WINE_LOADER" ./list_bench.exe "$runs"
