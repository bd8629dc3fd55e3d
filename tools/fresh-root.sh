#!/usr/bin/env bash
# Tries the README's two commands as a new contributor would on a fresh
# machine: makes a minimal Debian 12 root with debootstrap, clones this
# repository's committed HEAD into it and runs `./run.sh demo` and
# `./run.sh test` inside it as root. Whatever tools/setup.sh forgets to install
# fails there, however well the work machines are equipped.
#   sudo tools/fresh-root.sh [ROOT]     default ROOT: /var/tmp/zt-fresh-root
# ROOT is made anew on every run (an old one is removed first); keep it out of
# any work tree. ZT_MIRROR overrides the Debian mirror, which is otherwise the
# one this machine's apt sources use. ZT_WERROR and ZT_JOBS are passed on.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${1:-/var/tmp/zt-fresh-root}")
suite=bookworm
checkout=/root/ztReverb

[ "$(id -u)" -eq 0 ] || { echo "fresh-root: debootstrap and chroot need root" >&2; exit 1; }
case "$root/" in
"$top"/*) echo "fresh-root: $root is inside the work tree; choose another folder" >&2; exit 1 ;;
/) echo "fresh-root: refusing to use /" >&2; exit 1 ;;
esac

# The mirror of the first Debian source of this machine: the one it is known
# to reach.
host_mirror() {
    local line
    line=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
           grep -E '^\s*(URIs:|deb )\s*\S*/debian/?(\s|$)' | head -1 || true)
    printf '%s\n' "$line" | grep -oE '(https?|file)://[^ ]*/debian/?' | head -1 | sed 's#/$##'
}
mirror=${ZT_MIRROR:-$(host_mirror)}
mirror=${mirror:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security

if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends debootstrap
fi

mounted() { grep -F " $1 " /proc/self/mountinfo >/dev/null; }

# Ends what still runs inside the root (a wineserver, an Xvfb: whatever a
# failed command left), then unmounts everything below it, deepest first.
leave_root() {
    local link pid target
    for link in /proc/[0-9]*/root; do
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
        pid=${link#/proc/}
        kill -KILL "${pid%/root}" 2>/dev/null || true
    done
    sleep 0.5
    for target in $(awk -v root="$root" '$5 == root || index($5, root "/") == 1 {print $5}' \
                    /proc/self/mountinfo | sort -r); do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
}

if [ -d "$root" ]; then
    leave_root
    if grep -qF " $root/" /proc/self/mountinfo; then
        echo "fresh-root: something is still mounted below $root" >&2
        exit 1
    fi
    rm -rf --one-file-system "$root"
fi
trap leave_root EXIT
trap 'exit 130' INT TERM HUP

started=$SECONDS
echo "== debootstrap $suite (minbase) from $mirror into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -20 "$root.debootstrap.log" >&2
    exit 1
}
rm -f "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# No services start inside the root while packages are installed.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo "   $((SECONDS - started)) s"

echo "== clone $(git -C "$top" rev-parse --short HEAD) into $checkout"
[ -z "$(git -C "$top" status --porcelain --untracked-files=no)" ] ||
    echo "fresh-root: uncommitted changes are left out" >&2
git clone --quiet --no-hardlinks "$top" "$root$checkout"
git -C "$root$checkout" checkout --quiet --detach "$(git -C "$top" rev-parse HEAD)"

# What Wine and Xvfb need of a running system. The bound /dev is made a slave,
# so that the tmpfs on its shm does not reach the machine's own /dev/shm.
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mounted "$root/tmp" || { echo "fresh-root: mounting failed" >&2; exit 1; }

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${ZT_WERROR:+ZT_WERROR=$ZT_WERROR} ${ZT_JOBS:+ZT_JOBS=$ZT_JOBS} \
        bash -c "cd $checkout && $1"
}

status=0
for command in "./run.sh demo" "./run.sh test"; do
    echo "== $command"
    step=$SECONDS
    in_root "$command" || status=$?
    echo "   $command: exit $status after $((SECONDS - step)) s"
    [ "$status" -eq 0 ] || break
done
echo "fresh-root: $([ "$status" -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - started)) s"
exit "$status"
