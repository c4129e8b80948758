#!/usr/bin/env bash
# Builds one folder's targets and runs that folder's tests only, in a build
# folder of its own, so that work in other folders does not get in the way.
#   scripts/dev.sh classlib                # build classlib/all, run its tests
#   scripts/dev.sh classlib -R Crc         # extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:?usage: scripts/dev.sh FOLDER [ctest arguments]}"; shift
source scripts/arch.sh
jobs="${DEV_JOBS:-$(nproc)}"   # several people building at once: DEV_JOBS=3
export BUILD_DIR="${BUILD_DIR:-$PWD/build/dev-${folder//\//-}}"
mkdir -p "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
set +e
cmake --build "$BUILD_DIR" --target "$folder/all" -- -j"$jobs" > "$BUILD_DIR/build.log" 2>&1
rc=$?
set -e
if [ $rc -ne 0 ]; then
  grep -vE '^\[[0-9]+/[0-9]+\] ' "$BUILD_DIR/build.log" | tail -n 60
  echo "build failed (full log: $BUILD_DIR/build.log)"
  exit $rc
fi
[ -d "$BUILD_DIR/$folder" ] || exit 0
source scripts/wine-env.sh
WINE_LANES=$(wine_lane_count "$jobs")  # display lanes of the window tests
trap wine_env_stop EXIT
wine_env_start
cd "$BUILD_DIR/$folder"
ctest --output-on-failure --resource-spec-file "$WINE_RESOURCE_SPEC" -j"$jobs" "$@"
