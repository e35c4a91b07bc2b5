#!/bin/sh
# Runs a test program with VELMORA_SMALL_DISK naming the folder of a 1 MB file system of
# its own (a tmpfs in a private mount namespace), which it may fill without touching the
# machine's disks. Exits 77, skipped, where the system gives no such namespace.
set -eu
if [ "${1:-}" != --inside ]; then
  if ! unshare --map-root-user --mount true 2>/dev/null; then
    echo "no private mount namespace here: skipped"
    exit 77
  fi
  exec unshare --map-root-user --mount "$0" --inside "$@"
fi
shift
disk=$(mktemp -d)
if ! mount -t tmpfs -o size=1m velmora-small-disk "$disk"; then
  echo "no tmpfs can be mounted here: skipped"
  exit 77
fi
VELMORA_SMALL_DISK=$disk "$@"
