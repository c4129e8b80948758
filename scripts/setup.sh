#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the system.
# Idempotent, and quiet when everything is present.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/arch.sh

packages=(
  cmake ninja-build ccache googletest mingw-w64-tools
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine "${ARCH_PACKAGES[@]}" xvfb xauth x11-utils
)
# Each part of the system that needs more adds a file to scripts/setup.d/ that
# appends to "packages" and may define a function setup_after_packages_<name>.
for extra in scripts/setup.d/*.sh; do
  [ -e "$extra" ] && source "$extra"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "$TARGET_ARCH" = i686 ] && [ "$I686_RUN" = native ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  missing+=(apt-update-needed)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  real=()
  for p in "${missing[@]}"; do [ "$p" = apt-update-needed ] || real+=("$p"); done
  [ ${#real[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${real[@]}" >/dev/null
fi

for f in $(declare -F | awk '{print $3}' | grep '^setup_after_packages_' || true); do
  "$f"
done
