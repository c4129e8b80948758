# Sourced by run.sh and test.sh: installs what is missing, builds everything into
# $BUILD_DIR and starts the virtual display and the wineserver, stopped at exit.
source scripts/arch.sh
export BUILD_DIR="${BUILD_DIR:-$PWD/build/$TARGET_ARCH}"
bash scripts/setup.sh
bash scripts/build.sh

source scripts/wine-env.sh
trap wine_env_stop EXIT
wine_env_start
