#!/bin/sh
# The launcher of the i386 root: runs one command of the root (the 32-bit Wine loader with
# a program of the i686 build, the wineserver, the virtual display) in the caller's
# working folder and environment. Only inside a session of scripts/i386-session.sh,
# which mounts the root's file systems and the build and registers the emulator.
#   scripts/i386-run.sh /usr/lib/wine/wine test_x.exe --gtest_filter=...
root="${I386_ROOT:?scripts/i386-run.sh runs inside a session of scripts/i386-session.sh}"
if [ ! -e "$root/proc/self" ]; then
  echo "i386-run: $root is not mounted here; run through scripts/i386-session.sh" >&2
  exit 125
fi
# chroot and chdir without a shell of the root, which would be one more emulated start.
exec unshare --root="$root" --wd="$PWD" -- "$@"
