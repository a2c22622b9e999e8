#!/usr/bin/env bash
# Runs make targets in a minimal Debian of another release, built with
# debootstrap from the archive the host's apt uses, on a fresh clone of the
# committed tree.  The chroot (and the Windows libraries cached in it) is
# kept between runs; what is mounted into it is unmounted at the end.
#
#   cmake/debian_chroot.sh RELEASE TARGET...     e.g. trixie test windows-test
#
# KV25_CHROOT_DIR picks where the chroots live (/var/tmp/kv25time-chroot).
# KV25_CHROOT_FETCH=dist copies the .deb files the clone's dist/ then holds
# into this tree's dist/.
set -euo pipefail

release=${1:?usage: debian_chroot.sh RELEASE TARGET...}
shift
[ $# -gt 0 ] || { echo "usage: debian_chroot.sh RELEASE TARGET..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/.." && pwd)
root=${KV25_CHROOT_DIR:-/var/tmp/kv25time-chroot}/$release

log() { echo "debian chroot ($release): $*" >&2; }
fail() { log "$*"; exit 1; }

if [ "$(id -u)" != 0 ]; then
    fail "needs root for debootstrap and its mounts; run: sudo make test-debian13"
fi
# shellcheck source=debian_source.sh
. "$here/debian_source.sh"
mirror=$(debian_source_mirror)

if ! command -v debootstrap >/dev/null 2>&1; then
    log "installing debootstrap"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends debootstrap >/dev/null || fail "cannot install debootstrap"
fi

# Built beside its place and moved there whole, so that an interrupted
# debootstrap never leaves a chroot that looks finished.
if [ ! -e "$root/.kv25time-ready" ]; then
    log "building a minimal Debian $release from $mirror (once)"
    mkdir -p "$(dirname "$root")"
    rm -rf "$root.new"
    debootstrap --variant=minbase --include=git,make,ca-certificates "$release" "$root.new" \
        "$mirror" >"$root.log" 2>&1 || fail "debootstrap failed; its log: $root.log"
    touch "$root.new/.kv25time-ready"
    rm -rf "$root"
    mv "$root.new" "$root"
fi

mounts=()
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[$i]}" 2>/dev/null || umount -l "${mounts[$i]}" 2>/dev/null || true
    done
}
trap unmount_all EXIT
mount_into() {  # mount_into TARGET MOUNT-ARGS...
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || fail "cannot mount $target"
    mounts+=("$target")
}
mount_into /proc -t proc proc
mount_into /sys -t sysfs sysfs
mount_into /dev --bind /dev
mount_into /dev/pts --bind /dev/pts
mount_into /tmp -t tmpfs tmpfs
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The committed tree, as CI sees it.
rm -rf "$root/root/kv25time"
git clone -q "$tree" "$root/root/kv25time" || fail "cannot clone $tree"
log "running make $* in a fresh clone, with no locale set"
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    KV25_DEBIAN_MIRROR="$mirror" \
    bash -c 'cd /root/kv25time && for target in "$@"; do make "$target" || exit 1; done' make "$@"
log "make $* passed"
if [ -n "${KV25_CHROOT_FETCH:-}" ]; then
    mkdir -p "$tree/dist"
    cp "$root/root/kv25time/$KV25_CHROOT_FETCH"/kv25time_*_amd64.deb "$tree/dist/" ||
        fail "no .deb in the clone's $KV25_CHROOT_FETCH"
    log "copied $(cd "$root/root/kv25time/$KV25_CHROOT_FETCH" && ls kv25time_*_amd64.deb) into dist/"
fi
