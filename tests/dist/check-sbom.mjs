// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node check-sbom.mjs --sbom=FILE --sums=FILE --modules=DIR --name=NAME
//                     --version=VERSION --epoch=SECONDS --npm-lock=FILE
//                     --dpkg-query=PATH
//
// Checks the release's CycloneDX SBOM (--sbom). First against the
// CycloneDX 1.5 JSON schema, strict (no property the schema does not
// define), with the CycloneDX library's own validator from the node_modules
// folder DIR. Then what no schema can know:
//   - it is CycloneDX 1.5 of the project NAME at VERSION, with a name-based
//     serial number and, as its time stamp, the release's: SECONDS since
//     1970, the Debian changelog's trailer, not the clock of the build;
//   - its components are exactly the files that SHA256SUMS (--sums) lists,
//     but the SBOM itself, which it lists too, each a file of VERSION named
//     and referred to by its file name, with the SHA-256 that SHA256SUMS
//     gives it; and the release folder holds no file that SHA256SUMS leaves
//     out;
//   - no two bom-refs are the same;
//   - each library that a file embeds is referred to as <file>#<name> and
//     has a purl whose version is what this build used: for
//     pkg:deb/debian/<source>@<version>?arch=source, the installed version
//     of that source package, as dpkg-query says (in the C locale); for
//     pkg:npm/<name>@<version>, the version in the lock file that pins
//     what the WASI package ships (--npm-lock).
// Prints each problem, and exits with 1 if there was any.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, join } from 'node:path';
import { argv, env, exit } from 'node:process';

const options = Object.fromEntries(
    argv.slice(2).map((arg) => {
        const match = /^--([a-z-]+)=(.*)$/s.exec(arg);
        if (!match) {
            console.error(`check-sbom.mjs: not an option: ${arg}`);
            exit(2);
        }
        return [match[1], match[2]];
    }),
);
for (const name of ['sbom', 'sums', 'modules', 'name', 'version', 'epoch', 'npm-lock', 'dpkg-query']) {
    if (!options[name]) {
        console.error(`check-sbom.mjs: --${name} is needed`);
        exit(2);
    }
}

// Each problem is printed as it is found: one that stops the checks after
// it (an SBOM of the wrong shape) still leaves those before it in sight.
const sbomName = basename(options.sbom);
let problems = 0;
function problem(text) {
    problems++;
    console.error(`${sbomName}: ${text}`);
}
let text;
let bom;
try {
    text = readFileSync(options.sbom, 'utf8');
    bom = JSON.parse(text);
} catch (error) {
    console.error(`${sbomName}: ${error.code === 'ENOENT' ? 'the release has no SBOM' : 'not JSON'}: ${error.message}`);
    exit(1);
}

// The CycloneDX version that cmake/make-release.cmake writes.
const cyclonedxVersion = '1.5';

// The schema, by the validator of CycloneDX's own library.
const require = createRequire(join(options.modules, 'index.js'));
const { Validation } = require('@cyclonedx/cyclonedx-library');
const invalid = await new Validation.JsonStrictValidator(cyclonedxVersion).validate(text);
if (invalid !== null) {
    for (const error of Array.isArray(invalid) ? invalid : [invalid]) {
        const where = error.instancePath || '(the document)';
        const message = error.message ?? JSON.stringify(error);
        // What ajv's message leaves out, such as the property it did not expect.
        const more = Object.values(error.params ?? {}).some((value) => !message.includes(String(value)));
        problem(`not valid CycloneDX ${cyclonedxVersion}: ${where}: ${message}${more ? ` ${JSON.stringify(error.params)}` : ''}`);
    }
}

// The document and the project.
if (bom.specVersion !== cyclonedxVersion) {
    problem(`specVersion is ${JSON.stringify(bom.specVersion)}, not "${cyclonedxVersion}"`);
}
// A name-based UUID (version 3 or 5) is the same for every build of the
// release; a random one (4) is not.
const nameBased = /^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-[35][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/i;
if (!nameBased.test(bom.serialNumber ?? '')) {
    problem(`serialNumber ${JSON.stringify(bom.serialNumber)} is not a name-based urn:uuid (version 3 or 5)`);
}
const metadata = bom.metadata ?? {};
const released = new Date(Number(options.epoch) * 1000);
const stamped = Date.parse(metadata.timestamp ?? '');
if (stamped !== released.getTime()) {
    problem(
        `metadata.timestamp is ${JSON.stringify(metadata.timestamp)}, not the release's time ` +
            `${released.toISOString().replace('.000Z', 'Z')} (packaging/debian/changelog's first entry)`,
    );
}
const project = metadata.component ?? {};
for (const [field, wanted] of [
    ['type', 'application'],
    ['name', options.name],
    ['version', options.version],
]) {
    if (project[field] !== wanted) {
        problem(`metadata.component.${field} is ${JSON.stringify(project[field])}, not ${JSON.stringify(wanted)}`);
    }
}

// The files of the release, as SHA256SUMS lists them.
const folder = dirname(options.sums);
const sums = new Map();
for (const line of readFileSync(options.sums, 'utf8').split('\n').filter((line) => line !== '')) {
    const match = /^([0-9a-f]{64}) [ *](.+)$/.exec(line);
    if (!match) {
        problem(`SHA256SUMS: not a line of sha256sum: ${JSON.stringify(line)}`);
    } else {
        sums.set(match[2], match[1]);
    }
}
if (!sums.has(sbomName)) {
    problem(`SHA256SUMS does not list the SBOM, ${sbomName}`);
}
for (const file of readdirSync(folder).sort()) {
    if (file !== 'SHA256SUMS' && !sums.has(file)) {
        problem(`the release folder holds ${file}, which SHA256SUMS does not list`);
    }
}

// Every bom-ref in the document, to find any used twice.
const refs = new Map();
function counted(ref) {
    if (ref !== undefined) {
        refs.set(ref, (refs.get(ref) ?? 0) + 1);
    }
}
counted(project['bom-ref']);

// What this machine has installed, by Debian source package: every version
// of it (its binary packages of several architectures may differ).
const installed = new Map();
// In the C locale, untranslated, whatever the caller's.
const { LANGUAGE, ...untranslated } = env;
const listing = execFileSync(
    options['dpkg-query'],
    ['-W', '-f', '${db:Status-Abbrev}${source:Package} ${source:Version}\n'],
    { encoding: 'utf8', env: { ...untranslated, LC_ALL: 'C' }, maxBuffer: 64 << 20 },
);
for (const line of listing.split('\n')) {
    // "ii ": installed, and meant to be; the rest is dpkg's memory of others.
    const match = /^ii (\S+) (\S+)$/.exec(line);
    if (match) {
        installed.set(match[1], (installed.get(match[1]) ?? new Set()).add(match[2]));
    }
}
const lock = JSON.parse(readFileSync(options['npm-lock'], 'utf8'));

// pkg:<type>/<namespace>/<name>@<version>?<qualifiers>#<subpath>, each part
// percent-decoded; null where it is not one.
function parsePurl(purl) {
    const match = /^pkg:([A-Za-z][A-Za-z0-9.+-]*)\/([^?#]+)@([^?#@]+)(?:\?([^#]*))?(?:#.*)?$/.exec(purl);
    if (!match) {
        return null;
    }
    try {
        const path = match[2].split('/').map(decodeURIComponent);
        const qualifiers = Object.fromEntries(
            (match[4] ?? '')
                .split('&')
                .filter((pair) => pair !== '')
                .map((pair) => pair.split('=').map(decodeURIComponent)),
        );
        return {
            type: match[1].toLowerCase(),
            namespace: path.slice(0, -1).join('/'),
            name: path[path.length - 1],
            version: decodeURIComponent(match[3]),
            qualifiers,
        };
    } catch {
        return null;
    }
}

// A library that the file <file> embeds.
function checkLibrary(file, component) {
    const what = `${file}: ${JSON.stringify(component.name)}`;
    counted(component['bom-ref']);
    if (component.type !== 'library') {
        problem(`${what}: type ${JSON.stringify(component.type)}, not "library"`);
    }
    if (component['bom-ref'] !== `${file}#${component.name}`) {
        problem(`${what}: bom-ref ${JSON.stringify(component['bom-ref'])}, not "${file}#${component.name}"`);
    }
    if (!(component.licenses ?? []).some((licence) => licence.expression)) {
        problem(`${what}: no licence expression`);
    }
    const purl = parsePurl(component.purl ?? '');
    if (!purl) {
        problem(`${what}: purl ${JSON.stringify(component.purl)} is not a package URL with a version`);
    } else if (purl.type === 'deb') {
        if (purl.namespace !== 'debian' || purl.qualifiers.arch !== 'source') {
            problem(`${what}: ${component.purl} is not pkg:deb/debian/<source package>@<version>?arch=source`);
        }
        const versions = installed.get(purl.name);
        if (!versions) {
            problem(`${what}: ${component.purl}: no package of the source package ${purl.name} is installed here`);
        } else if (!versions.has(purl.version)) {
            const here = [...versions].join(', ');
            problem(`${what}: ${component.purl}: version ${purl.version}, but ${purl.name} ${here} is installed`);
        }
    } else if (purl.type === 'npm') {
        const name = purl.namespace ? `${purl.namespace}/${purl.name}` : purl.name;
        const pinned = lock.packages?.[`node_modules/${name}`]?.version;
        if (pinned === undefined) {
            problem(`${what}: ${component.purl}: ${options['npm-lock']} pins no ${name}`);
        } else if (pinned !== purl.version) {
            problem(`${what}: ${component.purl}: version ${purl.version}, but ${options['npm-lock']} pins ${pinned}`);
        }
    } else {
        problem(`${what}: ${component.purl}: neither pkg:deb nor pkg:npm, so its version cannot be checked here`);
    }
    for (const inner of component.components ?? []) {
        checkLibrary(file, inner);
    }
}

// The files, one component each.
const listed = new Set();
for (const component of bom.components ?? []) {
    const file = component.name;
    counted(component['bom-ref']);
    if (listed.has(file)) {
        problem(`${file} is a component more than once`);
    }
    listed.add(file);
    if (!sums.has(file) || file === sbomName) {
        problem(`${JSON.stringify(file)} is a component, but not a file that SHA256SUMS lists beside the SBOM`);
    }
    for (const [field, wanted] of [
        ['type', 'file'],
        ['version', options.version],
        ['bom-ref', file],
    ]) {
        if (component[field] !== wanted) {
            problem(`${file}: ${field} is ${JSON.stringify(component[field])}, not ${JSON.stringify(wanted)}`);
        }
    }
    const hashes = (component.hashes ?? []).filter((hash) => hash.alg === 'SHA-256');
    if (hashes.length !== 1) {
        problem(`${file}: ${hashes.length} SHA-256 hashes, not one`);
    } else if (sums.has(file) && hashes[0].content?.toLowerCase() !== sums.get(file)) {
        problem(`${file}: SHA-256 ${hashes[0].content}, but SHA256SUMS says ${sums.get(file)}`);
    }
    for (const library of component.components ?? []) {
        checkLibrary(file, library);
    }
}
for (const file of sums.keys()) {
    if (file !== sbomName && !listed.has(file)) {
        problem(`${file} is in SHA256SUMS, but no component of the SBOM`);
    }
}
for (const [ref, count] of refs) {
    if (count > 1) {
        problem(`bom-ref ${JSON.stringify(ref)} is used ${count} times`);
    }
}

if (problems) {
    exit(1);
}
console.log(`${sbomName}: valid CycloneDX ${cyclonedxVersion}, and true to SHA256SUMS, dpkg and ${basename(options['npm-lock'])}`);
