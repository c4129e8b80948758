# Sourced by run.sh and test.sh: installs what is missing, builds everything into
# $BUILD_DIR and starts the virtual display and the wineserver, stopped at exit; with
# TEST_LANES set (the test command) the display lanes of the window tests too.
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
bash scripts/setup.sh
bash scripts/build.sh

source scripts/wine-env.sh
[ -z "${TEST_LANES:-}" ] || WINE_LANES=$(wine_lane_count)
trap wine_env_stop EXIT
wine_env_start
