#!/usr/bin/env bash
# Sets up the i386 root of scripts/i386.sh: qemu's i386 emulator and a minimal Debian 12
# i386 with 32-bit Wine and a virtual display. Idempotent and quiet when the cache is
# ready; rebuilds the root when the list of what it must hold changed. Needs root.
#
# Every download is checked against Debian's signatures: the emulator comes through apt
# (a private list of bookworm-backports, signed by the archive key; the machine's own
# sources are left alone), the root through debootstrap with the archive keyring, and its
# packages through the root's own apt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/i386.sh

# Inside private namespaces: the root's own installation, which runs 32-bit programs.
if [ "${1:-}" = --inside ]; then
  mode="$2" mirror="$3"
  entry="ortavi-i386-setup-$$"
  trap 'i386_unmount_all "$I386_ROOT_DIR"; [ "$mode" = native ] || i386_binfmt_remove "$entry"' EXIT
  [ "$mode" = native ] || i386_binfmt_register "$entry"
  debootstrap --arch=i386 --variant=minbase --force-check-gpg \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$I386_SUITE" "$I386_ROOT_DIR" "$mirror" > "$I386_CACHE/debootstrap.log" 2>&1 \
    || { tail -n 20 "$I386_CACHE/debootstrap.log"; exit 1; }
  i386_bind_system "$I386_ROOT_DIR"
  export DEBIAN_FRONTEND=noninteractive
  { chroot "$I386_ROOT_DIR" apt-get update -qq \
      && chroot "$I386_ROOT_DIR" apt-get install -y -qq --no-install-recommends "${I386_PACKAGES[@]}" \
      && chroot "$I386_ROOT_DIR" apt-get clean; } > "$I386_CACHE/packages.log" 2>&1 \
    || { tail -n 20 "$I386_CACHE/packages.log"; exit 1; }
  # The loopback names, which a minimal root lacks: "localhost" must resolve inside.
  printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' > "$I386_ROOT_DIR/etc/hosts"
  rm -rf "$I386_ROOT_DIR"/var/lib/apt/lists/*
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "i386 root: needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
mkdir -p "$I386_CACHE"
# One set-up at a time; sessions hold the same lock shared while they use the root.
exec 9>"$I386_CACHE/lock"
flock 9

need_host_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "i386 root: installing ${missing[*]}"
  # The lock time-out: the host's own set-up may be installing at the same time.
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
}

# The emulator from bookworm-backports' qemu-user (a static program), taken out of the
# package with dpkg-deb; apt checks the package against the signed index.
fetch_qemu() {
  local apt="$I386_CACHE/apt" mirror="$1"
  rm -rf "$apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/download"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $I386_QEMU_SUITE main" > "$apt/sources.list"
  : > "$apt/status"
  local opts=(-qq -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$apt/lists" -o Dir::State::Status="$apt/status" -o Dir::Cache="$apt/cache"
    -o APT::Architectures=amd64 -o Acquire::Languages=none -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update
  local version
  version="$(apt-cache "${opts[@]}" show qemu-user | awk '/^Version:/ { print $2; exit }')"
  if [ -z "$version" ] || dpkg --compare-versions "$version" lt "$I386_QEMU_MIN_VERSION"; then
    echo "i386 root: $I386_QEMU_SUITE has no qemu-user $I386_QEMU_MIN_VERSION or later (found '$version')" >&2
    return 1
  fi
  (cd "$apt/download" && apt-get "${opts[@]}" download "qemu-user=$version")
  dpkg-deb --fsys-tarfile "$apt"/download/qemu-user_*.deb | tar -xO ./usr/bin/qemu-i386 > "$I386_QEMU.part"
  chmod 755 "$I386_QEMU.part"
  "$I386_QEMU.part" --version > /dev/null
  mv "$I386_QEMU.part" "$I386_QEMU"
  echo "$version" > "$I386_CACHE/qemu-version"
  rm -rf "$apt"
}

mirror="$(i386_mirror)"
if [ ! -x "$I386_QEMU" ]; then
  echo "i386 root: fetching qemu-i386 from $I386_QEMU_SUITE"
  fetch_qemu "$mirror"
fi

if [ "$(cat "$I386_ROOT_DIR/.recipe" 2>/dev/null)" != "$I386_RECIPE" ]; then
  echo "i386 root: setting up $I386_ROOT_DIR ($I386_RECIPE; a few minutes, once)"
  need_host_packages debootstrap gpgv debian-archive-keyring
  # A set-up that died halfway left no mounts (they lived in its namespace): start over.
  rm -rf "$I386_ROOT_DIR"
  source scripts/arch.sh
  mode=emulated
  ! can_run_32bit_code || mode=native
  # Own process and mount namespaces: whatever the set-up mounts or leaves running
  # ends with it. The emulator is registered for the set-up's time only.
  unshare --pid --fork --kill-child --mount --propagation private --mount-proc \
    bash scripts/i386-root.sh --inside "$mode" "$mirror"
  echo "$I386_RECIPE" > "$I386_ROOT_DIR/.recipe"
  du -sh "$I386_ROOT_DIR" | awk '{ print "i386 root: ready, " $1 }'
fi
