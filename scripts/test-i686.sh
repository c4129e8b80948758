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

emulated=
if [ "$I686_RUN" = emulated ] && [ -z "${SKIP_I686_TESTS:-}" ]; then
  emulated=1
  source scripts/i386.sh
  # The root's set-up (minutes under emulation, once per machine) runs beside the
  # build, in a process group of its own that is ended if the build fails.
  setup_log="$(mktemp)"
  setsid bash scripts/i386-root.sh > "$setup_log" 2>&1 &
  root_setup=$!
  trap 'kill -- -$root_setup 2>/dev/null || true; rm -f "$setup_log"' EXIT
fi

echo "Building the 32-bit deliverables ($BUILD_DIR)"
bash scripts/setup.sh
bash scripts/build.sh
[ -z "${SKIP_I686_TESTS:-}" ] || exit 0

# As scripts/test.sh: a failing test case runs once more, a second failure fails the run,
# and window tests run in display lanes (scripts/wine-env.sh; under emulation too, inside
# the i386 root, where the session starts them).
source scripts/wine-env.sh
export WINE_LANES
WINE_LANES=$(wine_lane_count)
ctest_args=(--output-on-failure --repeat until-pass:2 --resource-spec-file "$BUILD_DIR/lanes.json" -j"$(nproc)" "$@")
if [ -z "$emulated" ]; then
  echo "Testing the 32-bit deliverables"
  trap wine_env_stop EXIT
  wine_env_start
  cd "$BUILD_DIR" && ctest "${ctest_args[@]}"
else
  rc=0
  wait "$root_setup" || rc=$?
  trap - EXIT
  cat "$setup_log"
  rm -f "$setup_log"
  [ $rc -eq 0 ] || exit $rc
  # The heap-checked pass ran on the quick loop's build already: under emulation it
  # would double a run that is several times slower.
  ctest_args+=(-LE heap)
  echo "Testing the 32-bit deliverables under emulation (qemu-i386 $(cat "$I386_CACHE/qemu-version"))"
  cd "$BUILD_DIR" && bash "$OLDPWD/scripts/i386-session.sh" ctest "${ctest_args[@]}"
fi
