# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D NODE=<node> -D MODULES=<the npm set dist's node_modules>
#       -D DPKG_QUERY=<dpkg-query> -D DPKG_VENDOR=<dpkg-vendor>
#       -D MAKE_SBOM=<cmake/make-sbom.mjs> -D CHECK_SBOM=<check-sbom.mjs>
#       -D NPM_LOCK=<package-lock.json> -D WORK_DIR=<dir>
#       -P check-sbom-source.cmake
#
# A release folder that holds a Debian source package, its .dsc and
# tarballs, beside a package whose program embeds one of its binary
# packages: the SBOM that MAKE_SBOM writes of it passes CHECK_SBOM, as
# dist.sbom runs it, and the .dsc's component has the source package's
# purl (arch=source) and depends on its tarballs. The source package is
# that of libc6 as installed here, which dpkg-query names; the tarballs are
# stand-ins, since only the .dsc's names and sums of them are read.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
data_run_checked(
    "${DPKG_QUERY}" -W "-f=\${source:Package}|\${source:Version}|\${Package}|\${Version}|\${Architecture}" libc6
    OUTPUT_VARIABLE fields
)
string(REPLACE "|" ";" fields "${fields}")
list(POP_FRONT fields source source_version binary version architecture)
string(REGEX REPLACE "^[0-9]+:" "" unepoched "${source_version}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${unepoched}")

file(REMOVE_RECURSE "${WORK_DIR}")
set(release "${WORK_DIR}/release")
set(dsc "${source}_${unepoched}.dsc")
set(tarballs "${source}_${upstream}.orig.tar.xz" "${source}_${unepoched}.debian.tar.xz")
set(listed "")
foreach(tarball IN LISTS tarballs)
  file(WRITE "${release}/${tarball}" "A stand-in for ${tarball}\n")
  file(SHA256 "${release}/${tarball}" sum)
  file(SIZE "${release}/${tarball}" size)
  string(APPEND listed " ${sum} ${size} ${tarball}\n")
endforeach()
file(WRITE "${release}/${dsc}" "Format: 3.0 (quilt)\nSource: ${source}\nVersion: ${source_version}\nChecksums-Sha256:\n${listed}")
set(program "data-report-1.0.0-linux-${architecture}.tar.gz")
file(WRITE "${release}/${program}" "A stand-in for the program's archive\n")
file(
    WRITE "${WORK_DIR}/components.json"
    "[{\"name\": \"${source}\", \"version\": \"${upstream}\", \"source\": \"${source}\", \"sourceVersion\": \"${source_version}\", \"licence\": \"LGPL-2.1-or-later\", \"sourceRequired\": true, \"packages\": [{\"name\": \"${binary}\", \"version\": \"${version}\", \"architecture\": \"${architecture}\"}]}]\n"
)
file(
    WRITE "${WORK_DIR}/release-parts.json"
    "[{\"file\": \"${program}\", \"holds\": [\"program\"], \"embedded\": \"${WORK_DIR}/components.json\", \"npm\": []}]\n"
)

set(sbom "${release}/data-report-1.0.0.cdx.json")
set(epoch 1799150400)
data_run_checked(
    "${NODE}" "${MAKE_SBOM}" "--release=${release}" "--sbom=${sbom}" "--modules=${MODULES}"
    --name=data-report-1.0.0 --version=1.0.0 --licence=MIT "--holder=The data-report authors"
    "--maintainer=The data-report authors <data-report@example.org>" "--epoch=${epoch}"
    "--parts=${WORK_DIR}/release-parts.json"
)
file(GLOB files RELATIVE "${release}" "${release}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 "${release}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${release}/SHA256SUMS" "${sums}")
data_run_checked(
    "${NODE}" --no-warnings "${CHECK_SBOM}" "--sbom=${sbom}" "--sums=${release}/SHA256SUMS" "--modules=${MODULES}"
    --name=data-report --version=1.0.0 "--epoch=${epoch}" "--npm-lock=${NPM_LOCK}"
    "--dpkg-query=${DPKG_QUERY}" "--dpkg-vendor=${DPKG_VENDOR}"
)

# The .dsc's component, by its name, and what it depends on.
file(READ "${sbom}" json)
string(JSON count LENGTH "${json}" components)
set(purl "")
set(at 0)
while(at LESS count)
  string(JSON name GET "${json}" components ${at} name)
  if(name STREQUAL dsc)
    string(JSON purl ERROR_VARIABLE none GET "${json}" components ${at} purl)
  endif()
  math(EXPR at "${at} + 1")
endwhile()
if(NOT purl MATCHES "^pkg:deb/[^/]+/${source}@[^?]+[?](.*&)?arch=source(&|$)")
  message(FATAL_ERROR "${dsc}: its component's purl is [${purl}], not pkg:deb/<vendor>/${source}@<version>?arch=source")
endif()
string(JSON count LENGTH "${json}" dependencies)
set(depends "")
set(at 0)
while(at LESS count)
  string(JSON ref GET "${json}" dependencies ${at} ref)
  if(ref STREQUAL dsc)
    string(JSON depends GET "${json}" dependencies ${at} dependsOn)
  endif()
  math(EXPR at "${at} + 1")
endwhile()
foreach(tarball IN LISTS tarballs)
  string(FIND "${depends}" "\"${tarball}\"" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${dsc}: its component does not depend on ${tarball}: ${depends}")
  endif()
endforeach()
message(STATUS "${dsc}: ${purl}, with its tarballs")
