#!/usr/bin/env bash
# Builds the packages of the committed tree twice, in two fresh clones at
# different paths and times, and fails unless every artefact is the same,
# bit for bit. SOURCE_DATE_EPOCH is left unset: the build takes the time of
# the last commit by itself.
#
#   tests/reproducible.sh [WORK_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
unset SOURCE_DATE_EPOCH

artefacts=(
    build/package/data-report-*.tar.gz
    build/package/data-report_*.deb
    build/package/libdata-dev_*.deb
    build/package/data-report
    build/package/libdata.a
    build/windows/data-report-*-win64.zip
    build/windows/data-report.exe
    build/windows/libdata.a
)

for copy in first second-copy-elsewhere; do
    rm -rf "${work:?}/$copy"
    git clone --quiet "$root" "$work/$copy"
    (
        cd "$work/$copy"
        cmake --workflow --preset package >"$work/$copy.log" 2>&1
        cmake --workflow --preset windows >>"$work/$copy.log" 2>&1
    ) || { cat "$work/$copy.log"; exit 1; }
    (cd "$work/$copy" && sha256sum ${artefacts[*]}) >"$work/$copy.sha256"
    sleep 2  # a later second, so that a stamp of the build time would show
done

cat "$work/first.sha256"
if ! diff -u "$work/first.sha256" "$work/second-copy-elsewhere.sha256"; then
    echo "reproducible.sh: two builds of one commit differ (above)" >&2
    exit 1
fi
echo "reproducible.sh: ${#artefacts[@]} artefacts identical across two builds"
