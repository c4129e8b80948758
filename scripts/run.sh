#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the system under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

echo "Built into $BUILD_DIR/bin:"
ls "$BUILD_DIR/bin" | grep -iE '\.(exe|dll)$' | grep -vE '^(lib|test_)' | sed 's/^/  /'
if [ -f "$BUILD_DIR/bin/Tavrel.exe" ]; then
  cd "$BUILD_DIR/bin" && "$WINE_LOADER" Tavrel.exe
elif [ -f "$BUILD_DIR/bin/Brenlo.exe" ]; then
  cd "$BUILD_DIR/bin" && "$WINE_LOADER" Brenlo.exe
else
  echo "No program to start yet."
fi
