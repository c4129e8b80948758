#!/usr/bin/env bash
# The long run of the mutation tests: each campaign (a gtest case named Fuzz*) runs
# for SECONDS with a seed from the clock (or SEED), at the lowest priority, one
# after another; each prints its seed and figures, and a fault or hang prints the
# input that caused it. Builds what it needs first.
#   scripts/fuzz.sh [SECONDS per campaign] [SEED] [FILTER]
#   e.g. scripts/fuzz.sh 1800                     every campaign for 30 minutes
#        scripts/fuzz.sh 600 42 'FuzzLine.*'      one campaign, seed 42
# Findings and logs land in build/<arch>/fuzz-runs/.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
seconds="${1:-600}"
seed="${2:-$(date +%s)}"
filter="${3:-Fuzz*}"

# The test programs that hold campaigns.
programs=(server_fuzz_frames test_link_fuzz_frames test_link_fuzz_answers serialdrv_fuzz_line
          server_fuzz_isdn server_fuzz_settings ldbh_fuzz_rows test_backup_fuzz_file views_fuzz_clipboard)

# Configured once; two long runs side by side must not configure the folder at once.
[ -f "$BUILD_DIR/build.ninja" ] ||
  cmake -S . -B "$BUILD_DIR" -G Ninja -DTARGET_ARCH="$TARGET_ARCH" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
known="$(cmake --build "$BUILD_DIR" --target help)"
targets=()
for p in "${programs[@]}"; do
  grep -q "^$p:" <<< "$known" && targets+=("$p")
done
if ! nice -n 19 cmake --build "$BUILD_DIR" --target "${targets[@]}" fuzz_corpus -- -j"${DEV_JOBS:-2}" \
    > "$BUILD_DIR/fuzz-build.log" 2>&1; then
  tail -n 40 "$BUILD_DIR/fuzz-build.log"; echo "fuzz: build failed"; exit 1
fi

runs="$BUILD_DIR/fuzz-runs"
mkdir -p "$runs"
bin="$BUILD_DIR/bin"
# A Wine prefix and wineserver of the long run's own, so that tests run meanwhile
# in the build folder neither meet nor stop it.
# A display of its own too, away from the numbers the test runs choose (a long run
# must not lose its display when a test run in another folder ends).
for n in $(seq 300 399); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset CI
source scripts/wine-env.sh
# One prefix per run, so that two long runs can go side by side.
prefix_dir="$runs/prefix-$$"
mkdir -p "$prefix_dir"
# The display goes first: wine_env_stop waits for every child of this shell.
stop() { kill "$display_pid" >/dev/null 2>&1 || true; wine_env_stop; rm -rf "$prefix_dir"; }
trap stop EXIT
BUILD_DIR="$prefix_dir" wine_env_start || exit 1
cd "$bin"
export FUZZ_SEED="$seed" FUZZ_SECONDS="$seconds"
faults=0
for p in "${targets[@]}"; do
  for test in $("$WINE_LOADER" ./$p.exe --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | tr -d '\r' | awk '
      /^[^ ]/ { suite = $1 } /^  / { print suite $1 }'); do
    case "$test" in *Planted*) continue ;; esac
    log="$runs/$test.$seed.log"
    echo "fuzz: $test seed=$seed for ${seconds}s"
    nice -n 19 "$WINE_LOADER" ./$p.exe --gtest_filter="$test" > "$log" 2>&1
    rc=$?
    grep -aE "^FUZZ " "$log" | sed 's/^/  /'
    if [ $rc -ne 0 ]; then
      faults=$((faults + 1))
      echo "  FAILED (exit $rc): see $log"
      grep -aE -A2 "^FUZZ (FAULT|HANG)|Failure" "$log" | head -n 12 | sed 's/^/  /'
    fi
  done
done
echo "fuzz: seed=$seed, $faults campaign(s) with findings"
[ $faults -eq 0 ]
