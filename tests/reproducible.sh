#!/usr/bin/env bash
# Builds the packages of the committed tree twice, in two fresh clones, and
# fails unless every artefact is the same, bit for bit. The second build
# differs from the first in everything a builder may differ in, all at once:
# the umask, the time zone, the locale, the user (when this runs as root),
# HOME, a build path with a space in it, the number of parallel jobs, and
# the time. SOURCE_DATE_EPOCH is left unset: the build takes the time of
# the last commit by itself. On a difference, it shows what differs, file
# by file, with diffoscope where it is installed.
#
#   tests/reproducible.sh [WORK_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
unset SOURCE_DATE_EPOCH

first="$work/first"
second="$work/second copy, elsewhere"

# The other builder: nobody, when this runs as root; otherwise the same user.
other_user=()
if ((EUID == 0)); then
    other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    builder="nobody"
else
    builder="$(id -un) (the same user: only root can build as another)"
fi
other_locale=pl_PL.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'pl_PL.utf8'; then
    echo "reproducible.sh: $other_locale is not installed, so the locale does not vary" >&2
fi

# clone DIR: a fresh clone of the committed tree at DIR.
clone() {
    rm -rf "$1"
    git clone --quiet "$root" "$1"
}

# build DIR LOG [AS...]: the package, windows and wasi workflows in DIR, in the
# environment this is called with, run through AS (a change of user).
build() {
    local dir="$1" log="$2"
    shift 2
    (
        # set -e does not reach a subshell on the left of ||.
        cd "$dir" &&
            "$@" cmake --workflow --preset package &&
            "$@" cmake --workflow --preset windows &&
            "$@" cmake --workflow --preset wasi
    ) >"$log" 2>&1 || { cat "$log"; echo "reproducible.sh: the build in $dir failed (above)" >&2; exit 1; }
}

# hashes DIR OUT: the sha256 of every artefact, by its path in the tree.
hashes() {
    (
        cd "$1"
        shopt -s failglob
        sha256sum \
            build/package/data-report-*.tar.gz build/package/data-report_*.deb build/package/libdata-dev_*.deb \
            build/package/data-report-[0-9]*.rpm build/package/data-report-devel-*.rpm \
            build/package/data-report build/package/libdata.a \
            build/windows/data-report-*-win64.zip build/windows/data-report.exe build/windows/libdata.a \
            build/wasi/data-report-*-wasm32-wasi.tar.gz build/wasi/data-report.wasm
    ) >"$2"
}

clone "$first"
(
    umask 022
    TZ=UTC LC_ALL=C LANG=C build "$first" "$work/first.log"
)
hashes "$first" "$work/first.sha256"

sleep 2  # a later second, so that a stamp of the build time would show

clone "$second"
other_home="$work/home of the second builder"
rm -rf "$other_home"
mkdir -p "$other_home"
if ((EUID == 0)); then
    chown -R nobody:nogroup "$second" "$other_home"
fi
(
    umask 077
    TZ=XYZ-14 LC_ALL="$other_locale" LANG="$other_locale" HOME="$other_home" CMAKE_BUILD_PARALLEL_LEVEL=1 \
        build "$second" "$work/second.log" "${other_user[@]}"
)
hashes "$second" "$work/second.sha256"

cat "$work/first.sha256"
if diff -u "$work/first.sha256" "$work/second.sha256"; then
    echo "reproducible.sh: $(wc -l <"$work/first.sha256") artefacts identical across two builds;" \
        "the second as $builder, umask 077, TZ=XYZ-14, LC_ALL=$other_locale, its own HOME," \
        "one job, at \"$second\""
    exit 0
fi

echo "reproducible.sh: two builds of one commit differ:" >&2
while read -r sum path; do
    if ! grep -qx "$sum  $path" "$work/second.sha256"; then
        echo "--- $path" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope --no-progress "$first/$path" "$second/$path" >&2 || true
        else
            cmp -l "$first/$path" "$second/$path" | head -20 >&2 || true
            echo "(install diffoscope-minimal for a readable diff)" >&2
        fi
    fi
done <"$work/first.sha256"
exit 1
