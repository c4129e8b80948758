#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/prepare.sh

# A test case that fails is run once more: a second failure fails the run, and a
# case that passed only the second time still shows its first failure above.
(cd "$BUILD_DIR" && ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@")

# The deliverables are 32-bit: where the tests ran on the 64-bit build, the 32-bit
# one is built and its whole suite runs too (under emulation, see scripts/test-i686.sh).
if [ "$TARGET_ARCH" != i686 ] && [ -z "${SKIP_I686_BUILD:-}" ]; then
  bash scripts/test-i686.sh "$@"
fi
