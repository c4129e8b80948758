#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine.
# Each test case runs as it stands, and most once more under Wine's heap checks, as
# "heap.<case>" (ctest label heap; see cmake/Testing.cmake). Extra arguments go to
# ctest: scripts/test.sh -j4, scripts/test.sh -LE heap, scripts/test.sh -R Cache.
# Window tests run side by side, each in a display lane of its own (scripts/wine-env.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
TEST_LANES=1
source scripts/prepare.sh
echo "Window tests run in $WINE_LANES display lanes"

# Where the tests run on the 64-bit build, the 32-bit one is built beside them (and
# the i386 root set up where its tests run emulated), at a lower priority, in a
# process group of its own that ends with this command; its tests follow these.
i686_prepare=
if [ "$TARGET_ARCH" != i686 ] && [ -z "${SKIP_I686_BUILD:-}" ]; then
  i686_log="$BUILD_DIR/i686-prepare.log"
  I686_PREPARE_ONLY=1 setsid nice -n 10 bash scripts/test-i686.sh > "$i686_log" 2>&1 < /dev/null &
  i686_prepare=$!
  echo "The 32-bit deliverables are built beside the tests ($i686_log)"
  trap 'kill -- -$i686_prepare 2>/dev/null || true; wine_env_stop' EXIT
fi

cd "$BUILD_DIR"
failed_log=Testing/Temporary/LastTestsFailed.log
rm -f "$failed_log"
set +e
ctest --output-on-failure --resource-spec-file "$WINE_RESOURCE_SPEC" -j"$(nproc)" "$@"
status=$?
set -e
failed_once=()
failed_numbers=
if [ $status -ne 0 ] && [ -s "$failed_log" ]; then
  mapfile -t failed_once < <(cut -d: -f2- "$failed_log")
  failed_numbers=$(cut -d: -f1 "$failed_log" | paste -sd, -)
fi

# A case that failed is run once more: a second failure fails the run. A case that
# passes only the second time passes the run too, but it is a fault all the same and
# is listed at the end.
if [ -n "$failed_numbers" ]; then
  echo "Running the ${#failed_once[@]} failed test cases once more"
  rm -f "$failed_log"
  set +e
  ctest --output-on-failure --resource-spec-file "$WINE_RESOURCE_SPEC" -I "0,0,0,$failed_numbers" -j"$(nproc)" "$@"
  status=$?
  set -e
  still_failing=()
  [ $status -eq 0 ] || [ ! -s "$failed_log" ] || mapfile -t still_failing < <(cut -d: -f2- "$failed_log")
  echo
  echo "Test cases that failed their first run:"
  for name in "${failed_once[@]}"; do
    if printf '%s\n' "${still_failing[@]}" | grep -qxF -- "$name"; then
      echo "  $name (failed again)"
    else
      echo "  $name (passed only on its second run: a fault to find)"
    fi
  done
fi
[ $status -eq 0 ] || exit $status
cd - >/dev/null

# The deliverables are 32-bit: where the tests ran on the 64-bit build, the 32-bit
# one's tests run too (under emulation, see scripts/test-i686.sh).
if [ -n "$i686_prepare" ]; then
  rc=0
  wait "$i686_prepare" || rc=$?
  cat "$i686_log"
  [ $rc -eq 0 ] || exit $rc
  bash scripts/test-i686.sh "$@"
fi
