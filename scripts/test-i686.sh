#!/usr/bin/env bash
# Builds the 32-bit deliverables (build/i686) and runs their test suite, for
# scripts/test.sh where the quick loop ran another architecture: natively where the
# kernel runs 32-bit code, else under emulation in the i386 root (scripts/i386.sh),
# set up once and kept as a cache. Arguments go to ctest.
#   SKIP_I686_TESTS=1: build only.
#   I686_PREPARE_ONLY=1: build, and set up the i386 root where the tests run emulated,
#   but run no test (scripts/test.sh does so beside the quick loop's tests).
# Under emulation every test program runs, but not every case: the heap-checked pass
# (label heap; it ran on the quick loop's build already) and the long cases (label long:
# the window tours, the walks over every screen; see cmake/Testing.cmake) are left out
# and named, so that the test command fits its time. I686_WHOLE_SUITE=1 runs them too.
set -euo pipefail

# Inside the i386 session, in the build folder: the emulated run itself.
if [ "${1:-}" = --emulated-suite ]; then
  shift
  # The heap-checked pass is not even listed: each listing is a program started
  # under emulation.
  [ -n "${I686_WHOLE_SUITE:-}" ] || export HEAP_CHECK_PASS=0
  # ctest lists the test programs one at a time as it starts: list them side by side
  # first (the heap-checked pass's listings, each gated by a file of its own, as ctest
  # will read them).
  listings="$(mktemp)"
  find . -name '*_include.cmake' | while read -r listing; do
    [ "${HEAP_CHECK_PASS:-}" != 0 ] || [ ! -e "$listing.gate.cmake" ] || continue
    echo "$listing"
  done > "$listings"
  xargs -a "$listings" -P "$(nproc)" -I{} cmake -DLISTING={} -P "$(dirname "$0")/../cmake/ListTestsAhead.cmake" \
    </dev/null || true
  rm -f "$listings"
  [ -z "${I686_WHOLE_SUITE:-}" ] || exec ctest "$@"
  # Wine's services inherit the standard streams of a program they start with: the
  # list goes to a file, not through a pipe.
  mkdir -p Testing
  ctest -N -L '^long$' -FA '.*' > Testing/long-cases.txt
  echo "Left out under emulation: the heap-checked pass (label heap) and the long cases (label long):"
  sed -n 's/^ *Test *#[0-9]*: /  /p' Testing/long-cases.txt
  exec ctest -LE '^long$' "$@"
fi
cd "$(dirname "$0")/.."
export TARGET_ARCH=i686
source scripts/arch.sh
export BUILD_DIR="${I686_BUILD_DIR:-$PWD/build/i686}"

emulated=
if [ "$I686_RUN" = emulated ] && { [ -z "${SKIP_I686_TESTS:-}" ] || [ -n "${I686_PREPARE_ONLY:-}" ]; }; then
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
if [ -n "$emulated" ]; then
  rc=0
  wait "$root_setup" || rc=$?
  trap - EXIT
  cat "$setup_log"
  rm -f "$setup_log"
  [ $rc -eq 0 ] || exit $rc
fi
[ -z "${SKIP_I686_TESTS:-}" ] && [ -z "${I686_PREPARE_ONLY:-}" ] || exit 0

# As scripts/test.sh: a failing test case runs once more, a second failure fails the run,
# and window tests run in display lanes (scripts/wine-env.sh; under emulation too, inside
# the i386 root, where the session starts them).
source scripts/wine-env.sh
export WINE_LANES
# A lane for every second core: an emulated window test keeps more than a core busy
# (the processor's emulation beside Wine and the X server).
WINE_LANES=$(wine_lane_count "$(nproc)" 2)
ctest_args=(--output-on-failure --repeat until-pass:2 --resource-spec-file "$BUILD_DIR/lanes.json" -j"$(nproc)" "$@")
if [ -z "$emulated" ]; then
  echo "Testing the 32-bit deliverables"
  trap wine_env_stop EXIT
  wine_env_start
  cd "$BUILD_DIR" && ctest "${ctest_args[@]}"
else
  echo "Testing the 32-bit deliverables under emulation (qemu-i386 $(cat "$I386_CACHE/qemu-version"))"
  cd "$BUILD_DIR" && bash "$OLDPWD/scripts/i386-session.sh" bash "$OLDPWD/scripts/test-i686.sh" --emulated-suite "${ctest_args[@]}"
fi
