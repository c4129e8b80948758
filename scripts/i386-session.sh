#!/usr/bin/env bash
# Runs a command (ctest, a program) with the i686 build runnable in the i386 root of
# scripts/i386.sh: the emulator registered for i386 programs, the root's /proc, /sys,
# /dev and a private /tmp mounted, the work tree and build folder at their own paths
# inside, a virtual display and the build's persistent wineserver started there.
# Commands of the root run through scripts/i386-run.sh (WINE_ENTER, which the build's
# wine-run.sh and scripts/wine-env.sh use).
#   BUILD_DIR=build/i686 bash scripts/i386-session.sh ctest -j2
#
# It all lives in process and mount namespaces of its own: what it mounts or starts is
# ended by process id and unmounted at its end, and anything left dies with the
# namespace. Where the kernel lets a user namespace have its own binfmt_misc (Linux
# 6.7 and later) the emulator is registered there and nothing else on the machine sees
# it; otherwise it is registered machine-wide under a name of this run and removed again.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source "$repo/scripts/i386.sh"
: "${BUILD_DIR:?BUILD_DIR names the i686 build}"
BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"

if [ "${1:-}" != --inside ]; then
  if [ ! -f "$I386_ROOT_DIR/.recipe" ] || [ ! -x "$I386_QEMU" ]; then
    echo "i386 session: no i386 root yet (bash scripts/i386-root.sh sets it up)" >&2
    exit 1
  fi
  ns=(--pid --fork --kill-child --mount --propagation private --mount-proc)
  if unshare --user --map-root-user --mount \
      sh -c 'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' 2>/dev/null; then
    exec unshare --user --map-root-user "${ns[@]}" bash "$0" --inside "$@"
  fi
  exec unshare "${ns[@]}" bash "$0" --inside "$@"
fi
shift

# The set-up must not rebuild the root while this session uses it.
exec 9<"$I386_CACHE/lock"
flock -s 9

entry="ortavi-i386-$(head -c 4 /dev/urandom | od -An -tx1 | tr -d ' \n')"
bound=()
end_session() {
  local rc=$?
  if declare -F wine_env_stop >/dev/null; then wine_env_stop; fi
  i386_unmount_all "$I386_ROOT_DIR"
  i386_binfmt_remove "$entry"
  umount /proc/sys/fs/binfmt_misc 2>/dev/null || true
  exit $rc
}
trap end_session EXIT
i386_binfmt_register "$entry"
i386_bind_system "$I386_ROOT_DIR"
# The work tree and the build folder at the same paths inside, so that ctest's paths,
# the tests' data paths and the Wine prefix's Z: drive all name the same files.
for path in "$repo" "$BUILD_DIR"; do
  case "$path/" in "$repo/"?*) continue ;; esac
  mkdir -p "$I386_ROOT_DIR$path"
  mount --bind "$path" "$I386_ROOT_DIR$path"
done

export I386_ROOT="$I386_ROOT_DIR" WINE_ENTER="$repo/scripts/i386-run.sh"
# Caches and settings that programs keep under HOME stay out of the shared root.
export HOME=/tmp
unset DISPLAY
# Every program of the session runs under the emulator; tests that tell a difference
# (how a fault reaches Wine) read it from the environment.
export I686_RUN=emulated
TARGET_ARCH=i686 source "$repo/scripts/arch.sh"
source "$repo/scripts/wine-env.sh"
wine_env_start
"$@"
