#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Builds the packages and the source release of the committed tree again,
# in fresh clones, and fails unless every artefact is the same, bit for bit,
# as the first build's, the Debian source packages the release carries
# included (each dist tree downloads its own).
# The second build differs from the first in everything a builder may
# differ in, all at once: the umask, the time zone, the locale, the user
# (when this runs as root), HOME, a build path with spaces in it, the number
# of parallel jobs, the time, and the sources' file times (older than the
# commit, as in a checkout made before it). rpmbuild cannot work below a path with
# spaces, so a third build, the same but at a path without them, makes the
# RPMs to compare, and the release's SBOM, which names them; the SBOM's
# Windows and WASI packages are the second build's, already compared.
# SOURCE_DATE_EPOCH is left unset: the build takes the time
# of the last commit by itself.
# The release each build makes is signed, with one throwaway key that this
# makes (no passphrase; each builder gets a copy of its GnuPG home), in a
# dist tree of its own, build/dist-signed: a signed release holds every
# file of an unsigned one, the tarball and the packages, and besides them
# the signatures, the key and the signed RPMs, whose bytes must not depend
# on the builder either, since a signature's time is the release's and
# Ed25519 signs deterministically. (An unsigned release differs from it only
# by those files, and by the SBOM's entries for them.) With --built, the
# checkout's own dist tree, which CI made unsigned, is left as it is. On a difference, it shows what differs, file
# by file, with diffoscope where it is installed.
# With --built, the first build is this checkout's own trees, which the
# workflows have just made from its last commit (as CI does in a fresh
# clone): they are not built again.
#
#   tests/reproducible.sh [--built] [WORK_DIR]
set -euo pipefail
trap 'echo "reproducible.sh: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
built=false
if [[ "${1:-}" == --built ]]; then
    built=true
    shift
fi
work="${1:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
unset SOURCE_DATE_EPOCH
# CI runs every test, so it refuses the RPMs' skipped tests at the path with
# spaces; this compares artefacts, and the test suite is CI's other step.
unset CI

first="$work/first"
if "$built"; then
    first="$root"
    # Trees of uncommitted changes would differ from the clones' for that.
    if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]]; then
        echo "reproducible.sh: --built needs trees of the last commit, and $root has uncommitted changes" >&2
        exit 1
    fi
fi

# The other builder: nobody, when this runs as root; otherwise the same user.
# Its builds live where it can reach them: WORK_DIR, or a folder above it,
# may be closed to nobody (mktemp -d makes 0700 folders), so as root they
# go to a folder of nobody's own in /tmp.
other_user=()
if ((EUID == 0)); then
    other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    builder="nobody"
    other_work="$(mktemp -d -p /tmp data-report-reproducible.XXXXXX)"
    chown nobody:nogroup "$other_work"
else
    builder="$(id -un) (the same user: only root can build as another)"
    other_work="$work"
fi
second="$other_work/second copy, elsewhere"
third="$other_work/third-copy-for-the-rpms"
other_locale=pl_PL.UTF-8
# The look-up of cmake/tools.cmake: `locale` complains of a locale that
# glibc cannot find, wherever it looks.
if [[ -n "$(LC_ALL="$other_locale" locale charmap 2>&1 >/dev/null)" ]]; then
    echo "reproducible.sh: $other_locale is not installed, so the locale does not vary" >&2
fi
other_home="$other_work/home of the other builder"

# The key: a GnuPG home of its own, in a short path (gpg-agent's socket is
# there), copied for each build.
key_home="$(mktemp -d -p /tmp data-report-key.XXXXXX)"
gpg --batch --no-tty --homedir "$key_home" --passphrase '' --pinentry-mode loopback \
    --quick-generate-key 'Throwaway release key <release-key@example.org>' ed25519 sign never 2>/dev/null
fingerprint="$(gpg --batch --no-tty --homedir "$key_home" --with-colons --list-secret-keys |
    awk -F: '$1 == "fpr" { print $10; exit }')"
gpgconf --homedir "$key_home" --kill all
# shellcheck disable=SC2329 # the trap runs it
stop_agents() {
    local home
    for home in "$other_work"/gnupg-*; do
        gpgconf --homedir "$home" --kill all 2>/dev/null || true
    done
    rm -rf "$key_home"
}
trap stop_agents EXIT

# release DIR LOG [TREES]: the signed release of the dist preset in DIR's
# build/dist-signed (its tests build the whole project three times more,
# and are CI's to run), of the packages in TREES (a CMake list) where given,
# else in DIR's own trees; as the other builder unless DIR is the first,
# with a copy of the key of its own.
release() {
    local dir="$1" log="$2" trees="${3:-}"
    local key_copy
    key_copy="$other_work/gnupg-$(basename "$log" .log)"
    rm -rf "$key_copy"
    cp -R "$key_home" "$key_copy"
    local as=()
    if [[ "$dir" != "$first" ]]; then
        as=("${other_user[@]}")
        if ((EUID == 0)); then
            chown -R nobody:nogroup "$key_copy"
        fi
    fi
    local dist=(--preset dist -B build/dist-signed "-Ddata_SIGNING_OPENPGP_KEY=$fingerprint"
        "-Ddata_SIGNING_GNUPGHOME=$key_copy" -Ddata_SIGNING_REQUIRED=ON)
    if [[ -n "$trees" ]]; then
        dist+=("-Ddata_RELEASE_TREES=$trees")
    fi
    (cd "$dir" && "${as[@]}" cmake "${dist[@]}" && "${as[@]}" cmake --build build/dist-signed --target dist) >>"$log" 2>&1 ||
        { cat "$log"; echo "reproducible.sh: the release in $dir failed (above)" >&2; exit 1; }
    (cd "$dir" && "${as[@]}" gpgconf --homedir "$key_copy" --kill all) || true
}

# build DIR LOG [--release-trees=TREES] PRESET...: a fresh clone of the
# committed tree at DIR, and the workflows PRESET... in it, in the
# environment this is called with; as the other builder unless DIR is the
# first. Then its release.
build() {
    local dir="$1" log="$2"
    shift 2
    local trees=""
    if [[ "${1:-}" == --release-trees=* ]]; then
        trees="${1#--release-trees=}"
        shift
    fi
    rm -rf "$dir"
    git clone --quiet "$root" "$dir"
    local as=()
    if [[ "$dir" != "$first" ]]; then
        as=("${other_user[@]}")
        git -C "$dir" ls-files -z | (cd "$dir" && xargs -0 touch -h -d @86400)
        mkdir -p "$other_home"
        if ((EUID == 0)); then
            chown -R nobody:nogroup "$dir" "$other_home"
        fi
    fi
    local preset
    for preset in "$@"; do
        # Step by step, as CI runs them: a step killed by a signal fails.
        (cd "$dir" && "${as[@]}" ./.ci/workflow "$preset") >>"$log" 2>&1 ||
            { cat "$log"; echo "reproducible.sh: the $preset workflow in $dir failed (above)" >&2; exit 1; }
    done
    release "$dir" "$log" "$trees"
}

# build_as_other DIR LOG PRESET...: build, with every variation.
build_as_other() {
    (
        umask 077
        TZ=XYZ-14 LC_ALL="$other_locale" LANG="$other_locale" HOME="$other_home" CMAKE_BUILD_PARALLEL_LEVEL=1 \
            build "$@"
    )
}

# hashes DIR: the sha256 of every artefact there is in DIR, by its path.
hashes() {
    (
        cd "$1"
        shopt -s nullglob
        local artefacts=(
            build/package/data-report-*.tar.gz build/package/data-report_*.deb build/package/libdata-dev_*.deb
            build/package/data-report-[0-9]*.rpm build/package/data-report-devel-*.rpm
            build/package/data-report build/package/libdata.a
            build/package-shared/data-report-*.tar.gz build/package-shared/*.deb build/package-shared/libdata.so.*.*
            build/windows/data-report-*-win64.zip build/windows/data-report-*-win64.exe build/windows/winget/*.yaml
            build/windows/data-report.exe build/windows/libdata.a
            build/windows-shared/data-report-*-win64.zip build/windows-shared/data.dll
            build/wasi/data-report-*-wasm32-wasi.tar.gz build/wasi/data-report.wasm
            build/dist-signed/release/data-report-[0-9]*.tar.gz build/dist-signed/release/data-report-[0-9]*.cdx.json
            build/dist-signed/release/*.asc build/dist-signed/release/*.rpm build/dist-signed/release/SHA256SUMS
        )
        # The release's Debian source packages: each .dsc and the files it
        # names (its Files field's third column).
        local dsc
        for dsc in build/dist-signed/release/*.dsc; do
            artefacts+=("$dsc")
            mapfile -t -O "${#artefacts[@]}" artefacts < <(awk -v dir="${dsc%/*}/" \
                '/^Files:/ { inside = 1; next } !/^ / { inside = 0 } inside { print dir $3 }' "$dsc")
        done
        # SHA256SUMS, and its signature, list what the trees beside it made,
        # and a path with spaces makes no RPMs: they are compared where the
        # RPMs are.
        local present=() artefact
        for artefact in "${artefacts[@]}"; do
            if [[ -e "$artefact" ]]; then
                present+=("$artefact")
            fi
        done
        # With no file named, sha256sum would hash its standard input.
        if ((${#present[@]})); then
            sha256sum "${present[@]}"
        fi
    )
}

# compare OTHER_DIR GREP_ARGUMENT...: fails, showing each difference, unless
# the artefacts in OTHER_DIR that grep selects are the first build's.
compare() {
    local other="$1"
    shift
    # grep fails when it selects nothing, which here is an answer.
    grep "$@" "$work/first.sha256" >"$work/expected.sha256" || true
    hashes "$other" | { grep "$@" || true; } >"$work/other.sha256"
    if diff -u "$work/expected.sha256" "$work/other.sha256"; then
        return 0
    fi
    echo "reproducible.sh: the build in $other differs from the first:" >&2
    local sum path
    while read -r sum path; do
        if ! grep -qx "$sum  $path" "$work/other.sha256"; then
            echo "--- $path" >&2
            if [[ ! -e "$other/$path" ]]; then
                echo "(not made)" >&2
            elif command -v diffoscope >/dev/null; then
                diffoscope --no-progress "$first/$path" "$other/$path" >&2 || true
            else
                cmp -l "$first/$path" "$other/$path" | head -20 >&2 || true
                echo "(install diffoscope-minimal for a readable diff)" >&2
            fi
        fi
    done <"$work/expected.sha256"
    exit 1
}

rm -f "$work"/*.log
if "$built"; then
    # The release, signed, of the checkout's own trees.
    (
        umask 022
        TZ=UTC LC_ALL=C LANG=C release "$first" "$work/first.log"
    )
else
    (
        umask 022
        TZ=UTC LC_ALL=C LANG=C build "$first" "$work/first.log" package package-shared windows windows-shared wasi
    )
fi
hashes "$first" >"$work/first.sha256"
cat "$work/first.sha256"

sleep 2  # a later second, so that a stamp of the build time would show
build_as_other "$second" "$work/second.log" package package-shared windows windows-shared wasi
# The SBOM names the RPMs too, so it is compared where they are made, with
# the other packages of the release beside them.
compare "$second" -v -E '\.(rpm|cdx\.json)$|/SHA256SUMS(\.asc)?$'
if grep -q '\.rpm$' "$work/first.sha256"; then
    build_as_other "$third" "$work/third.log" \
        --release-trees="$third/build/package;$second/build/windows;$second/build/wasi" package
    compare "$third" -E '\.(rpm|cdx\.json)$|/SHA256SUMS(\.asc)?$'
else
    echo "reproducible.sh: the first build made no RPMs, so neither they nor the SBOM are compared" >&2
fi

if [[ "$other_work" != "$work" ]]; then
    rm -rf "$other_work"
fi
echo "reproducible.sh: $(wc -l <"$work/first.sha256") artefacts identical across builds;" \
    "the others as $builder, umask 077, TZ=XYZ-14, LC_ALL=$other_locale, their own HOME," \
    "one job, later, from sources with older file times, at \"$second\" (the RPMs at \"$third\")"
