#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
bash scripts/setup.sh
bash scripts/build.sh

source scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start

cd "$BUILD_DIR"
ctest --output-on-failure -j"$(nproc)" "$@"
