# Sourced by the i386-*.sh scripts: where the i386 root lives and how 32-bit programs
# run in it on a kernel that cannot execute 32-bit code itself.
#
# The i686 build's tests then run under 32-bit Wine in a minimal Debian 12 i386 root,
# each 32-bit program through qemu's user-mode emulator of i386. Only a recent qemu
# will do: Debian 12's own (7.2) takes over a minute to start a Wine process and
# crashes threaded programs, so the emulator is taken from bookworm-backports.
# Root and emulator are kept as a cache on this machine, shared by every work tree.

I386_CACHE="${I386_CACHE:-/var/cache/ortavi-k470/i386}"
I386_ROOT_DIR="$I386_CACHE/root"
I386_QEMU="$I386_CACHE/qemu-i386"
I386_SUITE=bookworm
I386_QEMU_SUITE=bookworm-backports
I386_QEMU_MIN_VERSION=1:10
# What the root holds besides minbase (netbase: the protocol and service names Winsock
# looks up; x11-apps, x11-utils and imagemagick: xwd, xwininfo and convert, with which
# the window tests photograph their windows); changing it, or the recipe's version,
# rebuilds the root.
I386_PACKAGES=(wine32 xvfb xauth netbase x11-apps x11-utils imagemagick)
I386_RECIPE="2 $I386_SUITE minbase ${I386_PACKAGES[*]}"

# The binfmt_misc entry of qemu for i386 ELF programs (executables and shared objects),
# as Debian's qemu-user registers it. F: the kernel opens the emulator once, at
# registration, so it is found from inside the root too.
I386_BINFMT_MAGIC='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
I386_BINFMT_MASK='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# The Debian mirror this machine uses (the one serving its own release), else Debian's.
i386_mirror() {
  local codename mirror
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  mirror="$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null \
    | awk -v c="$codename" '$2 == c { print $1; exit }')"
  echo "${mirror:-http://deb.debian.org/debian/}"
}

# i386_binfmt_register NAME: registers qemu-i386 under NAME in the binfmt_misc
# instance mounted at /proc/sys/fs/binfmt_misc (mounting one there if none is).
i386_binfmt_register() {
  local fs=/proc/sys/fs/binfmt_misc
  [ -e "$fs/register" ] || mount -t binfmt_misc binfmt_misc "$fs"
  printf '%s' ":$1:M::$I386_BINFMT_MAGIC:$I386_BINFMT_MASK:$I386_QEMU:F" > "$fs/register"
}

i386_binfmt_remove() {
  local entry="/proc/sys/fs/binfmt_misc/$1"
  if [ -e "$entry" ]; then echo -1 > "$entry"; fi
}

# i386_bind_system ROOT: the kernel's file systems and a private /tmp inside ROOT.
i386_bind_system() {
  local root="$1" d
  for d in proc sys dev; do
    mount --rbind "/$d" "$root/$d"
  done
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
}

# i386_unmount_all ROOT: every mount under ROOT, each tree whole (the trees bound from
# outside a user namespace can only be taken off as one).
i386_unmount_all() {
  local root="$1" m top=
  for m in $(awk -v r="$root" 'index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -u); do
    if [ -n "$top" ]; then case "$m/" in "$top/"*) continue ;; esac; fi
    top="$m"
    umount -R "$m" 2>/dev/null || umount -l "$m"
  done
}
