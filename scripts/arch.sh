# Sourced by the other scripts: chooses the Windows architecture to build and run.
# The deliverables are 32-bit (i686). A kernel without 32-bit support (no IA-32
# emulation) cannot run 32-bit code under any Wine; there the same sources are
# built for x86_64 and run under 64-bit Wine, the quick loop, and the i686 build's
# tests run under emulation (I686_RUN=emulated: scripts/i386-session.sh).
# TARGET_ARCH=i686|x86_64 and I686_RUN=native|emulated override.

can_run_32bit_code() {
  # A minimal 32-bit Linux program that only exits with status 0. The last octet of its
  # ELF identification is 1: the kernel ignores it, while binfmt entries of an i386
  # emulator expect 0 there, so an emulator registered on the machine cannot answer.
  local probe
  probe=$(mktemp)
  echo 'f0VMRgEBAQAAAAAAAAAAAQIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAMdu4AQAAAM2A' \
    | base64 -d > "$probe"
  chmod +x "$probe"
  local ok=1
  "$probe" 2>/dev/null && ok=0
  rm -f "$probe"
  return $ok
}

if [ -z "${I686_RUN:-}" ]; then
  if can_run_32bit_code; then I686_RUN=native; else I686_RUN=emulated; fi
fi
if [ -z "${TARGET_ARCH:-}" ]; then
  if [ "$I686_RUN" = native ]; then TARGET_ARCH=i686; else TARGET_ARCH=x86_64; fi
fi
export TARGET_ARCH I686_RUN
if [ "$TARGET_ARCH" = i686 ]; then
  # The same paths inside the i386 root, where Wine runs under emulation.
  WINE_LOADER=/usr/lib/wine/wine
  WINE_SERVER=/usr/lib/wine/wineserver32
  ARCH_PACKAGES=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
  [ "$I686_RUN" = emulated ] || ARCH_PACKAGES+=(wine32:i386)
else
  WINE_LOADER=/usr/lib/wine/wine64
  WINE_SERVER=/usr/lib/wine/wineserver64
  ARCH_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64)
fi
export WINE_LOADER WINE_SERVER
