#!/usr/bin/env bash
# Builds the 32-bit deliverables (build/i686) and runs their whole test suite, for
# scripts/test.sh where the quick loop ran another architecture: natively where the
# kernel runs 32-bit code, else under emulation in the i386 root (scripts/i386.sh),
# set up once and kept as a cache. Arguments go to ctest.
#   SKIP_I686_TESTS=1: build only.
set -euo pipefail
cd "$(dirname "$0")/.."
export TARGET_ARCH=i686
source scripts/arch.sh
export BUILD_DIR="${I686_BUILD_DIR:-$PWD/build/i686}"

echo "Building the 32-bit deliverables ($BUILD_DIR)"
bash scripts/setup.sh
bash scripts/build.sh
[ -z "${SKIP_I686_TESTS:-}" ] || exit 0

# As scripts/test.sh: a failing test case runs once more, a second failure fails the run.
ctest_args=(--output-on-failure --repeat until-pass:2 -j"$(nproc)" "$@")
if [ "$I686_RUN" = native ]; then
  echo "Testing the 32-bit deliverables"
  source scripts/wine-env.sh
  trap wine_env_stop EXIT
  wine_env_start
  cd "$BUILD_DIR" && ctest "${ctest_args[@]}"
else
  source scripts/i386.sh
  bash scripts/i386-root.sh
  echo "Testing the 32-bit deliverables under emulation (qemu-i386 $(cat "$I386_CACHE/qemu-version"))"
  cd "$BUILD_DIR" && bash "$OLDPWD/scripts/i386-session.sh" ctest "${ctest_args[@]}"
fi
