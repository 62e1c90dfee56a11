// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node make-sbom.mjs --release=DIR --sbom=FILE --modules=DIR --name=NAME
//                    --version=VERSION --licence=SPDX --holder=NAME
//                    --maintainer="NAME <EMAIL>" --epoch=SECONDS
//                    [--parts=FILE...]
//
// Run by cmake/make-release.cmake once the release folder DIR holds every
// file of the release: writes FILE, the release's CycloneDX 1.5 SBOM, with
// the model and JSON serializer of the CycloneDX library from the npm set
// dist (cmake/npm.cmake; MODULES, its node_modules). Each --parts is a
// tree's release-parts.json (cmake/pack/packages.cmake), which says what
// each of its packages holds; one of a tree that was not built is skipped.
//
// The SBOM's parts:
//   - the project (NAME, without its version, at VERSION, licensed SPDX,
//     supplied and the SBOM written by HOLDER, reached at MAINTAINER's
//     address), which depends on each file of the release;
//   - its own code: the program and the library it is built from;
//   - each file of DIR, with its SHA-256 and licence, depending on what it
//     holds: the project's code, and the components it embeds, as each
//     package's components.json (cmake/embedded.cmake) names them; a
//     Debian source package's .dsc has the source package's purl, and
//     depends on its tarballs;
//   - each binary Debian package whose archives a program embeds, as
//     pkg:deb/<vendor>/<package>@<version>?arch=<architecture>&distro=
//     <ID>-<VERSION_ID> (this machine's /etc/os-release), with
//     upstream=<source package>[@<version>] where those differ, as
//     scanners match them to the distribution's advisories, which are by
//     source package; and the operating system, which depends on them;
//   - each npm package that a file ships.
// Nothing comes from the clock or chance: the time stamp is the release's
// (EPOCH), the serial number a UUID named by the rest, and every list is
// sorted, so that every builder writes the same bytes.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, join } from 'node:path';
import { argv, exit } from 'node:process';

const options = { parts: [] };
for (const arg of argv.slice(2)) {
    const match = /^--([a-z]+)=(.*)$/s.exec(arg);
    if (!match) {
        fail(`not an option: ${arg}`);
    }
    if (match[1] === 'parts') {
        options.parts.push(match[2]);
    } else {
        options[match[1]] = match[2];
    }
}
for (const name of ['release', 'sbom', 'modules', 'name', 'version', 'licence', 'holder', 'maintainer', 'epoch']) {
    if (!options[name]) {
        fail(`--${name} is needed`);
    }
}

function fail(text) {
    console.error(`make-sbom.mjs: ${text}`);
    exit(1);
}

const require = createRequire(join(options.modules, 'index.js'));
const cyclonedx = require('@cyclonedx/cyclonedx-library');
const { Enums, Models, Serialize, Contrib } = cyclonedx;
// The CycloneDX version the SBOM is written in, and the library's account of
// what that version holds, which its serializer needs: the export whose
// version it is (the library names one of each version it writes).
const cyclonedxVersion = '1.5';
const cyclonedxRelease = Object.values(cyclonedx)
    .flatMap((namespace) => Object.values(namespace ?? {}))
    .find((value) => value?.version === cyclonedxVersion && typeof value.supportsFormat === 'function');
if (!cyclonedxRelease) {
    fail(`the CycloneDX library knows no version ${cyclonedxVersion}`);
}
const { PackageURL } = require('packageurl-js');
const spdxExpressionParse = require('spdx-expression-parse');
const licences = new Contrib.License.Factories.LicenseFactory(spdxExpressionParse);
function version(module) {
    return JSON.parse(readFileSync(require.resolve(`${module}/package.json`), 'utf8')).version;
}

// A licence as CycloneDX gives it: one SPDX id, or an expression; none that
// SPDX cannot parse.
function licence(expression, whose) {
    try {
        return licences.makeSpdxLicense(expression);
    } catch {
        try {
            return licences.makeExpression(expression);
        } catch {
            fail(`the licence of ${whose}, ${JSON.stringify(expression)}, is no SPDX expression`);
        }
    }
}
// One licence of them all, as the RPM's License says it (cmake/pack/config.cmake).
function together(expressions) {
    return [...new Set(expressions)].map((part, at) => (at > 0 && / OR /.test(part) ? `(${part})` : part)).join(' AND ');
}

const project = options.name.replace(new RegExp(`-${options.version.replace(/[.]/g, '\\.')}$`), '');
const maintainer = /^(.*?)\s*<([^>]+)>$/.exec(options.maintainer);
const contact = new Models.OrganizationalContact(maintainer ? { name: maintainer[1], email: maintainer[2] } : { name: options.maintainer });
const supplier = new Models.OrganizationalEntity({ name: options.holder });
supplier.contact.add(contact);

// The operating system whose packages the programs embed parts of.
function osRelease() {
    const fields = Object.fromEntries(
        readFileSync('/etc/os-release', 'utf8')
            .split('\n')
            .map((line) => /^([A-Z_]+)=(.*)$/.exec(line))
            .filter(Boolean)
            .map((match) => [match[1], match[2].replace(/^"(.*)"$/, '$1')]),
    );
    if (!fields.ID || !fields.VERSION_ID) {
        fail('/etc/os-release names no ID and VERSION_ID, which the packages\' purls need');
    }
    return fields;
}
let system;
function operatingSystem() {
    if (!system) {
        const fields = osRelease();
        const vendor = new Models.OrganizationalEntity({ name: fields.NAME ?? fields.ID });
        if (fields.HOME_URL) {
            vendor.url.add(fields.HOME_URL);
        }
        system = {
            distro: `${fields.ID}-${fields.VERSION_ID}`,
            vendor,
            namespace: fields.ID,
            component: new Models.Component(Enums.ComponentType.OperatingSystem, fields.ID, {
                bomRef: `${fields.ID}-${fields.VERSION_ID}`,
                version: fields.VERSION_ID,
                supplier: vendor,
                description: fields.PRETTY_NAME,
            }),
        };
    }
    return system;
}

const bom = new Models.Bom();
const root = new Models.Component(Enums.ComponentType.Application, project, {
    bomRef: options.name,
    version: options.version,
    supplier,
    description: 'The release',
});
root.licenses.add(licence(options.licence, project));
bom.metadata.component = root;
bom.metadata.supplier = supplier;
bom.metadata.authors.add(new Models.OrganizationalContact({ name: options.holder, email: contact.email }));
bom.metadata.timestamp = new Date(Number(options.epoch) * 1000);
for (const [group, name, toolVersion] of [
    ['@cyclonedx', 'cyclonedx-library', version('@cyclonedx/cyclonedx-library')],
    [undefined, 'packageurl-js', version('packageurl-js')],
]) {
    bom.metadata.tools.components.add(
        new Models.Component(Enums.ComponentType.Library, name, {
            group,
            version: toolVersion,
            purl: new PackageURL('npm', group, name, toolVersion).toString(),
        }),
    );
}
bom.metadata.tools.components.add(
    new Models.Component(Enums.ComponentType.Application, basename(new URL(import.meta.url).pathname), {
        group: project,
        version: options.version,
        supplier,
    }),
);

// The project's own code.
const own = {
    program: new Models.Component(Enums.ComponentType.Application, project, {
        bomRef: project,
        version: options.version,
        supplier,
        purl: new PackageURL('generic', undefined, project, options.version).toString(),
        description: 'The program',
    }),
    library: new Models.Component(Enums.ComponentType.Library, 'libdata', {
        bomRef: 'libdata',
        version: options.version,
        supplier,
        purl: new PackageURL('generic', undefined, 'libdata', options.version).toString(),
        description: 'The library that the program is built from',
    }),
};
for (const component of Object.values(own)) {
    component.licenses.add(licence(options.licence, component.name));
    bom.components.add(component);
}
own.program.dependencies.add(own.library.bomRef);

// Each package or npm package once, by its purl, however many files hold it.
const shared = new Map();
function once(purl, make) {
    if (!shared.has(purl)) {
        const component = make();
        bom.components.add(component);
        shared.set(purl, component);
    }
    return shared.get(purl);
}
function debPurl(name, debVersion, qualifiers) {
    const { distro, namespace } = operatingSystem();
    return new PackageURL('deb', namespace, name, debVersion, { ...qualifiers, distro }).toString();
}

// What the trees' packages are made of, by file name.
const parts = new Map();
const sources = new Map();
for (const file of options.parts.filter((file) => existsSync(file))) {
    for (const record of JSON.parse(readFileSync(file, 'utf8'))) {
        if (record.embedded !== undefined) {
            if (!existsSync(record.embedded)) {
                fail(`${record.embedded} is missing: build the tree of ${record.file} before the release`);
            }
            record.embedded = JSON.parse(readFileSync(record.embedded, 'utf8'));
            for (const embedded of record.embedded) {
                sources.set(embedded.source, embedded);
            }
        }
        parts.set(record.file, record);
    }
}

// A Debian source package's files: the .dsc names its tarballs.
function dscFields(text) {
    const field = (name) => new RegExp(`^${name}: *(.+)$`, 'm').exec(text)?.[1].trim();
    const files = (/^Checksums-Sha256:\n((?: .+\n?)+)/m.exec(text)?.[1] ?? '')
        .split('\n')
        .map((line) => line.trim().split(/\s+/)[2])
        .filter(Boolean);
    return { source: field('Source'), version: field('Version'), files };
}
const dscOf = new Map();
const files = readdirSync(options.release)
    .filter((file) => file !== basename(options.sbom) && file !== 'SHA256SUMS')
    .sort();
for (const file of files.filter((file) => file.endsWith('.dsc'))) {
    const dsc = dscFields(readFileSync(join(options.release, file), 'utf8'));
    if (!dsc.source || !dsc.version) {
        fail(`${file} names no Source and Version`);
    }
    for (const tarball of [file, ...dsc.files]) {
        dscOf.set(tarball, { ...dsc, dsc: file });
    }
}

const fileComponents = new Map();
const tarballsOf = new Map();
for (const file of files) {
    const component = new Models.Component(Enums.ComponentType.File, file, {
        bomRef: file,
        version: options.version,
        supplier,
    });
    const content = readFileSync(join(options.release, file));
    component.hashes.set(Enums.HashAlgorithm['SHA-256'], createHash('sha256').update(content).digest('hex'));
    const expressions = [];
    const dsc = dscOf.get(file);
    if (dsc) {
        // Debian's, as the source package of a component that a program embeds.
        const embedded = sources.get(dsc.source);
        if (!embedded) {
            fail(`${file} is of the source package ${dsc.source}, which no program of the release embeds`);
        }
        const os = operatingSystem();
        component.version = dsc.version;
        component.supplier = os.vendor;
        expressions.push(embedded.licence);
        if (file === dsc.dsc) {
            component.purl = debPurl(dsc.source, dsc.version, { arch: 'source' });
            tarballsOf.set(component, dsc.files);
        }
    } else {
        // The project's own work: its code, or the installer's manifests.
        expressions.push(options.licence);
    }
    const part = file === `${options.name}.tar.gz` ? { holds: ['program', 'library'], npm: [] } : parts.get(file);
    for (const held of part?.holds ?? []) {
        component.dependencies.add(own[held].bomRef);
    }
    for (const embedded of part?.embedded ?? []) {
        expressions.push(embedded.licence);
        for (const binary of embedded.packages) {
            const qualifiers = { arch: binary.architecture };
            if (embedded.source !== binary.name || embedded.sourceVersion !== binary.version) {
                qualifiers.upstream = embedded.sourceVersion === binary.version ? embedded.source : `${embedded.source}@${embedded.sourceVersion}`;
            }
            const purl = debPurl(binary.name, binary.version, qualifiers);
            const library = once(purl, () => {
                const made = new Models.Component(Enums.ComponentType.Library, binary.name, {
                    bomRef: purl,
                    version: binary.version,
                    purl,
                    supplier: operatingSystem().vendor,
                    description: `${embedded.name} ${embedded.version}, of the source package ${embedded.source} ${embedded.sourceVersion}`,
                });
                made.licenses.add(licence(embedded.licence, `${embedded.name} (components.json)`));
                return made;
            });
            component.dependencies.add(library.bomRef);
            operatingSystem().component.dependencies.add(library.bomRef);
        }
    }
    for (const npm of part?.npm ?? []) {
        expressions.push(npm.licence);
        const [scope, name] = npm.name.startsWith('@') ? npm.name.split('/') : [undefined, npm.name];
        const purl = new PackageURL('npm', scope, name, npm.version).toString();
        const library = once(purl, () => {
            const publisher = new Models.OrganizationalEntity({ name: (scope ?? name).replace(/^@/, '') });
            if (npm.repository) {
                publisher.url.add(npm.repository.replace(/^git\+/, ''));
            }
            const made = new Models.Component(Enums.ComponentType.Library, name, { bomRef: purl, group: scope, version: npm.version, purl, supplier: publisher });
            made.licenses.add(licence(npm.licence, npm.name));
            return made;
        });
        component.dependencies.add(library.bomRef);
    }
    if (expressions.length > 0) {
        component.licenses.add(licence(together(expressions), file));
    }
    bom.components.add(component);
    fileComponents.set(file, component);
    root.dependencies.add(component.bomRef);
}
for (const [dsc, tarballs] of tarballsOf) {
    for (const tarball of tarballs) {
        if (!fileComponents.has(tarball)) {
            fail(`${dsc.name} names ${tarball}, which the release does not hold`);
        }
        dsc.dependencies.add(fileComponents.get(tarball).bomRef);
    }
}
if (system) {
    bom.components.add(system.component);
}

// The serial number: a UUID (version 5) named by the document without it.
const serializer = new Serialize.JsonSerializer(new Serialize.JSON.Normalize.Factory(cyclonedxRelease));
const unnamed = serializer.serialize(bom, { sortLists: true, space: 2 });
const hash = createHash('sha1')
    .update(Buffer.from('6ba7b8119dad11d180b400c04fd430c8', 'hex'))
    .update(`${options.name} ${unnamed}`)
    .digest();
hash[6] = (hash[6] & 0x0f) | 0x50;
hash[8] = (hash[8] & 0x3f) | 0x80;
const uuid = hash.subarray(0, 16).toString('hex').replace(/^(.{8})(.{4})(.{4})(.{4})(.{12})$/, '$1-$2-$3-$4-$5');
bom.serialNumber = `urn:uuid:${uuid}`;
writeFileSync(options.sbom, `${serializer.serialize(bom, { sortLists: true, space: 2 })}\n`);
