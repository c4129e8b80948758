# Sourced by the other scripts: chooses the Windows architecture to build and run.
# The deliverables are 32-bit (i686). A kernel without 32-bit support (no IA-32
# emulation) cannot run 32-bit code under any Wine; there the same sources are
# built for x86_64 and run under 64-bit Wine. TARGET_ARCH=i686|x86_64 overrides.

can_run_32bit_code() {
  # A minimal 32-bit Linux program that only exits with status 0.
  local probe
  probe=$(mktemp)
  echo 'f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAMdu4AQAAAM2A' \
    | base64 -d > "$probe"
  chmod +x "$probe"
  local ok=1
  "$probe" 2>/dev/null && ok=0
  rm -f "$probe"
  return $ok
}

if [ -z "${TARGET_ARCH:-}" ]; then
  if can_run_32bit_code; then TARGET_ARCH=i686; else TARGET_ARCH=x86_64; fi
fi
export TARGET_ARCH
if [ "$TARGET_ARCH" = i686 ]; then
  WINE_LOADER=/usr/lib/wine/wine
  WINE_SERVER=/usr/lib/wine/wineserver32
  ARCH_PACKAGES=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine32:i386)
else
  WINE_LOADER=/usr/lib/wine/wine64
  WINE_SERVER=/usr/lib/wine/wineserver64
  ARCH_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64)
fi
export WINE_LOADER WINE_SERVER
