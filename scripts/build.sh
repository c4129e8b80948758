#!/usr/bin/env bash
# Configures and builds everything into build/<arch> (or $BUILD_DIR), with
# BUILD_JOBS compiler jobs at once (default: one per core); BUILD_TARGET builds one
# target only (the run command: "system", the delivered programs and what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
set +e
cmake --build "$BUILD_DIR" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -- -j"${BUILD_JOBS:-$(nproc)}" > "$BUILD_DIR/build.log" 2>&1
rc=$?
set -e
if [ $rc -ne 0 ]; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$BUILD_DIR/build.log" | tail -n 80
  echo "build failed (full log: $BUILD_DIR/build.log)"
  exit $rc
fi
