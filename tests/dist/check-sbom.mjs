// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node check-sbom.mjs --sbom=FILE --sums=FILE --modules=DIR --name=NAME
//                     --version=VERSION --epoch=SECONDS --npm-lock=FILE
//                     --dpkg-query=PATH --dpkg-vendor=PATH
//
// Checks the release's CycloneDX SBOM (--sbom). First against the
// CycloneDX 1.5 JSON schema, strict (no property the schema does not
// define), with the CycloneDX library's own validator from the node_modules
// folder DIR. Then what no schema can know, each against a source of its
// own, never the code that wrote it (cmake/make-sbom.mjs):
//   - it is CycloneDX 1.5 of the project NAME at VERSION, with a name-based
//     serial number and, as its time stamp, the release's: SECONDS since
//     1970, the Debian changelog's trailer, not the clock of the build;
//   - the NTIA minimum elements, field by field: the SBOM's author and
//     supplier, and of every component its supplier, name, version, a
//     unique identifier (a purl, or a file's SHA-256) and its place in the
//     dependency graph, whose every reference is to a component;
//   - its components of type file are exactly the files that SHA256SUMS
//     (--sums) lists, but the SBOM itself, which it lists too, each named
//     and referred to by its file name, with the SHA-256 that SHA256SUMS
//     gives it, a licence, and the project as what depends on it; and the
//     release folder holds no file that SHA256SUMS leaves out, but its own
//     signature, SHA256SUMS.asc, which it cannot list;
//   - no two bom-refs are the same;
//   - every purl parses as packageurl-js reads one, and says what this
//     machine has: a pkg:deb one, the distribution dpkg-vendor names at the
//     major version of /etc/debian_version as its distro, and the version,
//     architecture and source package (upstream, where it differs) that
//     dpkg-query gives the package (in the C locale), or for arch=source,
//     an installed version of that source package and, on a .dsc, the
//     .dsc's own Source and Version; every pkg:deb component is one of the
//     operating system's, whose name and version are those too; a pkg:npm
//     one, the version in the lock file that pins what the WASI package
//     ships (--npm-lock);
//   - every licence parses as an SPDX expression (spdx-expression-parse).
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
for (const name of ['sbom', 'sums', 'modules', 'name', 'version', 'epoch', 'npm-lock', 'dpkg-query', 'dpkg-vendor']) {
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
const requireModule = createRequire(join(options.modules, 'index.js'));
const { Validation } = requireModule('@cyclonedx/cyclonedx-library');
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
const sumsName = basename(options.sums);
for (const file of readdirSync(folder).sort()) {
    if (file !== sumsName && file !== `${sumsName}.asc` && !sums.has(file)) {
        problem(`the release folder holds ${file}, which SHA256SUMS does not list`);
    }
}

// Every component, the project's and the tools' too, each with where it is.
const components = [];
function collect(list, where) {
    for (const [at, component] of (list ?? []).entries()) {
        components.push({ component, where: `${where}[${at}] ${JSON.stringify(component.name)}` });
        collect(component.components, `${where}[${at}].components`);
    }
}
collect([project], 'metadata.component');
collect(bom.components, 'components');
const refs = new Map();
for (const { component } of components) {
    if (component['bom-ref'] !== undefined) {
        refs.set(component['bom-ref'], (refs.get(component['bom-ref']) ?? 0) + 1);
    }
}
for (const [ref, count] of refs) {
    if (count > 1) {
        problem(`bom-ref ${JSON.stringify(ref)} is used ${count} times`);
    }
}

// The NTIA minimum elements: of the SBOM, its author and time stamp (above);
// of each component, its supplier, name, version, an identifier and its
// dependencies.
if (!(metadata.authors ?? []).some((author) => author.name)) {
    problem('metadata.authors names no author of the SBOM');
}
if (!metadata.supplier?.name) {
    problem('metadata.supplier names no supplier');
}
const graph = new Map();
for (const [at, dependency] of (bom.dependencies ?? []).entries()) {
    if (graph.has(dependency.ref)) {
        problem(`dependencies[${at}]: ${dependency.ref} has a second entry`);
    }
    graph.set(dependency.ref, dependency.dependsOn ?? []);
    for (const ref of [dependency.ref, ...(dependency.dependsOn ?? [])]) {
        if (!refs.has(ref)) {
            problem(`dependencies[${at}]: ${JSON.stringify(ref)} is no component's bom-ref`);
        }
    }
}
const dependedOn = new Set([...graph.values()].flat());
for (const { component, where } of components) {
    for (const field of ['name', 'version']) {
        if (!component[field]) {
            problem(`${where}: no ${field}`);
        }
    }
    if (!component.supplier?.name) {
        problem(`${where}: no supplier`);
    }
    // The project is the SBOM's own subject, which its serial number names;
    // a distribution is named by its name and version, as scanners read it
    // (no purl type names one).
    const identified = component.purl || (component.hashes ?? []).some((hash) => hash.alg === 'SHA-256');
    if (!identified && component !== project && component.type !== 'operating-system') {
        problem(`${where}: no unique identifier, neither a purl nor a SHA-256`);
    }
    const ref = component['bom-ref'];
    if (!graph.has(ref) && !dependedOn.has(ref)) {
        problem(`${where}: in no dependency relationship`);
    }
}

// Every licence, an SPDX expression.
const parseSpdx = requireModule('spdx-expression-parse');
const { PackageURL } = requireModule('packageurl-js');
for (const { component, where } of [...components, ...(metadata.tools?.components ?? []).map((tool) => ({ component: tool, where: `tool ${tool.name}` }))]) {
    for (const licence of component.licenses ?? []) {
        const expression = licence.expression ?? licence.license?.id;
        if (expression === undefined) {
            problem(`${where}: a licence without an SPDX id or expression: ${JSON.stringify(licence)}`);
            continue;
        }
        try {
            parseSpdx(expression);
        } catch (error) {
            problem(`${where}: licence ${JSON.stringify(expression)} is no SPDX expression: ${error.message}`);
        }
    }
}

// What this machine has installed, in the C locale, untranslated, whatever
// the caller's: each binary package's version, architecture and source
// package, and every version of each source package.
const { LANGUAGE, ...untranslated } = env;
const inC = { encoding: 'utf8', env: { ...untranslated, LC_ALL: 'C' }, maxBuffer: 64 << 20 };
const binaries = new Map();
const installed = new Map();
const listing = execFileSync(
    options['dpkg-query'],
    ['-W', '-f', '${db:Status-Abbrev}|${Package}|${Version}|${Architecture}|${source:Package}|${source:Version}\n'],
    inC,
);
for (const line of listing.split('\n')) {
    // "ii ": installed, and meant to be; the rest is dpkg's memory of others.
    const fields = line.split('|');
    if (fields.length === 6 && fields[0] === 'ii ') {
        const [, name, version, arch, source, sourceVersion] = fields;
        binaries.set(`${name}:${arch}`, { version, source, sourceVersion });
        installed.set(source, (installed.get(source) ?? new Set()).add(sourceVersion));
    }
}
// The distribution, as dpkg names its vendor, and its release.
const vendor = execFileSync(options['dpkg-vendor'], ['--query', 'Vendor'], inC).trim().toLowerCase();
const release = readFileSync('/etc/debian_version', 'utf8').trim().split('.')[0];
const distro = `${vendor}-${release}`;
const lock = JSON.parse(readFileSync(options['npm-lock'], 'utf8'));
const systems = components.filter(({ component }) => component.type === 'operating-system');
for (const { component, where } of systems) {
    if (component.name !== vendor || component.version !== release) {
        problem(`${where}: the operating system ${component.name} ${component.version}, not ${vendor} ${release}`);
    }
}
const ofSystem = new Set(systems.flatMap(({ component }) => graph.get(component['bom-ref']) ?? []));

// Each purl, as packageurl-js reads it, against what it names.
for (const { component, where } of components.filter(({ component }) => component.purl !== undefined)) {
    let purl;
    try {
        purl = PackageURL.fromString(component.purl);
    } catch (error) {
        problem(`${where}: purl ${JSON.stringify(component.purl)} does not parse: ${error.message}`);
        continue;
    }
    const qualifiers = purl.qualifiers ?? {};
    if (purl.name !== (component.type === 'file' ? purl.name : component.name) || purl.version !== component.version) {
        problem(`${where}: purl ${component.purl} names ${purl.name} ${purl.version}, not ${component.name} ${component.version}`);
    }
    if (purl.type === 'deb') {
        if (purl.namespace !== vendor || qualifiers.distro !== distro) {
            problem(`${where}: ${component.purl} is not pkg:deb/${vendor}/...?distro=${distro}`);
        }
        if (qualifiers.arch === 'source') {
            const versions = installed.get(purl.name);
            if (!versions?.has(purl.version)) {
                problem(`${where}: ${component.purl}: ${purl.name} ${purl.version} is not the source of a package installed here (${[...(versions ?? [])].join(', ') || 'none'})`);
            }
            if (component.type === 'file' && component.name.endsWith('.dsc')) {
                const dsc = readFileSync(join(folder, component.name), 'utf8');
                const field = (name) => new RegExp(`^${name}: *(\\S+)`, 'm').exec(dsc)?.[1];
                if (field('Source') !== purl.name || field('Version') !== purl.version) {
                    problem(`${where}: ${component.purl}, but the .dsc is of ${field('Source')} ${field('Version')}`);
                }
            }
            continue;
        }
        const binary = binaries.get(`${purl.name}:${qualifiers.arch}`);
        if (!binary) {
            problem(`${where}: ${component.purl}: no package ${purl.name} of architecture ${qualifiers.arch} is installed here`);
            continue;
        }
        let upstream;
        if (binary.source !== purl.name || binary.sourceVersion !== binary.version) {
            upstream = binary.sourceVersion === binary.version ? binary.source : `${binary.source}@${binary.sourceVersion}`;
        }
        if (binary.version !== purl.version || qualifiers.upstream !== upstream) {
            problem(
                `${where}: ${component.purl}, but ${purl.name}:${qualifiers.arch} ${binary.version}, ` +
                    `of the source ${binary.source} ${binary.sourceVersion}, is installed`,
            );
        }
        if (!ofSystem.has(component['bom-ref'])) {
            problem(`${where}: ${component.purl} is not one of the operating system's packages`);
        }
    } else if (purl.type === 'npm') {
        const name = purl.namespace ? `${purl.namespace}/${purl.name}` : purl.name;
        const pinned = lock.packages?.[`node_modules/${name}`]?.version;
        if (pinned !== purl.version) {
            problem(`${where}: ${component.purl}: ${options['npm-lock']} pins ${name} at ${pinned ?? 'no version'}`);
        }
    } else if (purl.type === 'generic') {
        if (component.supplier?.name !== project.supplier?.name || purl.version !== options.version) {
            problem(`${where}: ${component.purl} is not of the project's own code at ${options.version}`);
        }
    } else {
        problem(`${where}: ${component.purl}: neither pkg:deb, pkg:npm nor the project's pkg:generic, so it cannot be checked here`);
    }
}

// The files, one component each, which the project depends on.
const listed = new Set();
const parts = new Set(graph.get(project['bom-ref']) ?? []);
for (const component of (bom.components ?? []).filter((component) => component.type === 'file')) {
    const file = component.name;
    if (listed.has(file)) {
        problem(`${file} is a component more than once`);
    }
    listed.add(file);
    if (!sums.has(file) || file === sbomName) {
        problem(`${JSON.stringify(file)} is a component, but not a file that SHA256SUMS lists beside the SBOM`);
    }
    if (component['bom-ref'] !== file) {
        problem(`${file}: bom-ref is ${JSON.stringify(component['bom-ref'])}, not its name`);
    }
    if (!parts.has(file)) {
        problem(`${file}: the project (metadata.component) does not depend on it`);
    }
    if ((component.licenses ?? []).length === 0) {
        problem(`${file}: no licence`);
    }
    const hashes = (component.hashes ?? []).filter((hash) => hash.alg === 'SHA-256');
    if (hashes.length !== 1) {
        problem(`${file}: ${hashes.length} SHA-256 hashes, not one`);
    } else if (sums.has(file) && hashes[0].content?.toLowerCase() !== sums.get(file)) {
        problem(`${file}: SHA-256 ${hashes[0].content}, but SHA256SUMS says ${sums.get(file)}`);
    }
}
for (const file of sums.keys()) {
    if (file !== sbomName && !listed.has(file)) {
        problem(`${file} is in SHA256SUMS, but no component of the SBOM`);
    }
}

if (problems) {
    exit(1);
}
console.log(`${sbomName}: valid CycloneDX ${cyclonedxVersion}, with the NTIA minimum elements, parsed purls and SPDX licences, and true to SHA256SUMS, dpkg and ${basename(options['npm-lock'])}`);
