#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# tests/dist/uscan.sh RELEASE_DIR FIXTURE VERSION MAINTAINER WORK_DIR
#
# Debian's uscan, as a packager runs it: the release folder RELEASE_DIR,
# signed, is served on 127.0.0.1 by Python's web server, and a copy of the
# Debian fixture FIXTURE, with a version 4 debian/watch that takes the
# tarball's signature from beside it, the release's key as
# debian/upstream/signing-key.asc and a changelog of VERSION, must download
# the tarball of VERSION and verify its signature; from a folder whose
# tarball has one byte changed after signing, uscan must fail. The server
# ends when this does, however it ends.
set -euo pipefail

release="$1" fixture="$2" version="$3" maintainer="$4" work="$5"
tarball="data-report-$version.tar.gz"
rm -rf "$work"
mkdir -p "$work/served/tampered" "$work/downloads" "$work/tampered-downloads"
ln -s "$release" "$work/served/signed"
cp "$release/$tarball" "$release/$tarball.asc" "$work/served/tampered/"
# The byte in the middle, its lowest bit flipped.
size=$(stat -c %s "$work/served/tampered/$tarball")
middle=$((size / 2))
byte=$(od -An -tu1 -j "$middle" -N1 "$work/served/tampered/$tarball")
# shellcheck disable=SC2059 # the format is the byte, as an octal escape
printf "\\$(printf %03o $((byte ^ 1)))" |
    dd of="$work/served/tampered/$tarball" bs=1 seek="$middle" conv=notrunc status=none

# Port 0: the system picks a free one, which the server prints first.
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/served" 0 >"$work/server.log" 2>&1 &
server=$!
# A watcher ends the server once this shell is gone, even by SIGKILL.
shell=$$
(
    while kill -0 "$shell" 2>/dev/null; do sleep 1; done
    kill "$server" 2>/dev/null || true
) </dev/null >/dev/null 2>&1 &
trap 'kill "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\) .*/\1/p' "$work/server.log")
    [[ -n "$port" ]] && break
    sleep 0.1
done
if [[ -z "$port" ]]; then
    cat "$work/server.log" >&2
    echo "uscan.sh: the web server did not start" >&2
    exit 1
fi

# package FOLDER: the fixture's copy whose watch file reads FOLDER.
package() {
    local source="$work/$1/data-report-$version"
    mkdir -p "$source/debian/upstream"
    cp -R "$fixture/." "$source/debian/"
    cp "$release/signing-key.asc" "$source/debian/upstream/signing-key.asc"
    cat >"$source/debian/changelog" <<EOF
data-report ($version-1) unstable; urgency=medium

  * The release, checked by uscan.

 -- $maintainer  Thu, 01 Jan 1970 00:00:00 +0000
EOF
    cat >"$source/debian/watch" <<EOF
version=4
opts="pgpsigurlmangle=s/\$/.asc/" \\
  http://127.0.0.1:$port/$1/ data-report-(\d[\d.]*)\.tar\.gz
EOF
    echo "$source"
}

status=0
# The signed release: downloaded, and its signature verified.
source=$(package signed)
if ! (cd "$source" && env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY \
    uscan --no-conf --verbose --download-current-version --destdir "$work/downloads") >"$work/signed.log" 2>&1; then
    cat "$work/signed.log"
    echo "uscan.sh: uscan did not take the signed release" >&2
    status=1
elif ! grep -q 'Good signature' "$work/signed.log" || ! cmp "$release/$tarball" "$work/downloads/$tarball"; then
    cat "$work/signed.log"
    echo "uscan.sh: uscan did not download $tarball and verify its signature" >&2
    status=1
fi

# The tarball changed after signing: refused.
source=$(package tampered)
if (cd "$source" && env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY \
    uscan --no-conf --verbose --download-current-version --destdir "$work/tampered-downloads") >"$work/tampered.log" 2>&1; then
    cat "$work/tampered.log"
    echo "uscan.sh: uscan took a tarball changed after signing" >&2
    status=1
elif ! grep -q 'OpenPGP signature did not verify' "$work/tampered.log"; then
    cat "$work/tampered.log"
    echo "uscan.sh: uscan refused the changed tarball, but not for its signature" >&2
    status=1
fi
if ((status == 0)); then
    echo "uscan.sh: uscan downloaded $tarball from http://127.0.0.1:$port/signed/ and verified its signature, and refused the changed one"
fi
exit "$status"
