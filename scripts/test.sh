#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

# A test case that fails is run once more: a second failure fails the run, and a
# case that passed only the second time still shows its first failure above.
(cd "$BUILD_DIR" && ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@")

# The deliverables are 32-bit: where the tests ran on the 64-bit build, the
# 32-bit one must still compile and link.
if [ "$TARGET_ARCH" != i686 ] && [ -z "${SKIP_I686_BUILD:-}" ]; then
  echo "Building the 32-bit deliverables (build/i686)"
  TARGET_ARCH=i686 BUILD_DIR="$PWD/build/i686" bash scripts/build.sh
fi
