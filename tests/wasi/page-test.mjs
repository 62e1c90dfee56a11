// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node page-test.mjs --modules=DIR --root=DIR --folder=NAME --case=NAME
//                    --report=FILE --diagnostic=FILE --chromium=PATH
//                    [--screenshot=FILE [--picture=FILE --readme=FILE]]
//
// Serves DIR on 127.0.0.1 (a free port), opens the WASI package's page,
// DIR/NAME/index.html, in headless Chromium through puppeteer-core (from
// the node_modules folder DIR), and checks one case of it:
//   report         the exact report on standard output, nothing on standard
//                  error, exit status 0;
//   write-failure  with every write to standard output failing: status 1
//                  and the exact diagnostic on standard error;
//   narrow         the same report in a window 320 pixels wide, with no
//                  scrolling sideways.
// In every case each request must stay inside NAME, and none may leave the
// server. The server and the browser are stopped on every path out.
//
// --screenshot saves, after a passing case only, a screenshot whose PNG
// tEXt chunk "Description" holds what the page showed: standard output,
// then the status line. --picture, the copy the README shows, must hold
// the same text, and the README's alt text for it must quote those lines:
// pixels differ from one Chromium to the next, the text does not.
import { readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize, relative, sep } from 'node:path';
import { argv, exit, getuid } from 'node:process';
import { pathToFileURL } from 'node:url';

const options = Object.fromEntries(
    argv.slice(2).map((arg) => {
        const match = /^--([a-z]+)=(.*)$/s.exec(arg);
        if (!match) {
            console.error(`page-test.mjs: not an option: ${arg}`);
            exit(2);
        }
        return [match[1], match[2]];
    }),
);
const cases = {
    report: { query: '', width: 800, stdout: 'report', stderr: '', status: '0' },
    'write-failure': { query: '?stdout=fail', width: 800, stdout: '', stderr: 'diagnostic', status: '1' },
    narrow: { query: '', width: 320, stdout: 'report', stderr: '', status: '0' },
};
const chosen = cases[options.case];
if (!chosen) {
    console.error(`page-test.mjs: --case must be one of ${Object.keys(cases).join(', ')}`);
    exit(2);
}
const expected = {
    '': '',
    report: await readFile(options.report, 'utf8'),
    diagnostic: await readFile(options.diagnostic, 'utf8'),
};

// CRC-32 as PNG chunks carry it (Node 20's zlib has no crc32).
function crc32(bytes) {
    let crc = ~0;
    for (const byte of bytes) {
        crc ^= byte;
        for (let bit = 0; bit < 8; bit++) {
            crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
        }
    }
    return ~crc >>> 0;
}

// The PNG with a tEXt chunk "Description" holding text, just after IHDR.
function withDescription(png, text) {
    const data = Buffer.from(`Description\0${text}`, 'latin1');
    const chunk = Buffer.alloc(12 + data.length);
    chunk.writeUInt32BE(data.length, 0);
    chunk.write('tEXt', 4, 'latin1');
    data.copy(chunk, 8);
    chunk.writeUInt32BE(crc32(chunk.subarray(4, 8 + data.length)), 8 + data.length);
    const afterHeader = 8 + 12 + png.readUInt32BE(8);
    return Buffer.concat([png.subarray(0, afterHeader), chunk, png.subarray(afterHeader)]);
}

// The text of a PNG's tEXt chunk "Description", or null.
function descriptionOf(png) {
    for (let at = 8; at + 12 <= png.length; at += 12 + png.readUInt32BE(at)) {
        const data = png.toString('latin1', at + 8, at + 8 + png.readUInt32BE(at));
        if (png.toString('latin1', at + 4, at + 8) === 'tEXt' && data.startsWith('Description\0')) {
            return data.slice('Description\0'.length);
        }
    }
    return null;
}

// Holds the committed picture and the README's alt text for it to what the
// page shows now.
async function checkPicture(shown) {
    const held = descriptionOf(await readFile(options.picture));
    if (held !== shown) {
        const says = held === null ? 'holds no Description text' : `shows ${JSON.stringify(held)}`;
        problems.push(`${options.picture} ${says}, the page ${JSON.stringify(shown)}: copy ${options.screenshot} over it`);
    }
    const lines = shown.split('\n').map((line) => `"${line}"`);
    const alt = `The page in Chromium: ${lines.slice(0, -1).join(', ')}, then ${lines.at(-1)}`;
    const image = `![${alt}](${relative(dirname(options.readme), options.picture)})`;
    if (!(await readFile(options.readme, 'utf8')).includes(image)) {
        problems.push(`${options.readme} does not show the picture as ${image}`);
    }
}

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.txt': 'text/plain; charset=utf-8',
};
const requested = [];
const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://server').pathname);
    requested.push(path);
    const file = normalize(join(options.root, path.endsWith('/') ? `${path}index.html` : path));
    try {
        if (!file.startsWith(options.root + sep)) {
            throw new Error('outside the served folder');
        }
        const body = await readFile(file);
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
        response.end(body);
    } catch {
        response.writeHead(404);
        response.end();
    }
});

const problems = [];
let browser;
async function stop() {
    await browser?.close().catch(() => {});
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
}
for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => stop().finally(() => exit(1)));
}

try {
    // No screenshot of a failed case is left, which someone might copy.
    if (options.screenshot) {
        await rm(options.screenshot, { force: true });
    }
    await new Promise((resolve, reject) => server.listen(0, '127.0.0.1', resolve).on('error', reject));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const folder = `/${options.folder}/`;

    const require = createRequire(join(options.modules, 'index.js'));
    const { default: puppeteer } = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
    // Chromium reaches for Google's services unless told not to; its
    // sandbox will not start as root, which is the one case without it.
    const flags = [
        '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-default-apps',
    ];
    if (getuid() === 0) {
        flags.push('--no-sandbox');
    }
    browser = await puppeteer.launch({
        executablePath: options.chromium,
        headless: true,
        args: flags,
        userDataDir: join(options.root, '..', 'chromium-profile'),
    });
    const page = await browser.newPage();
    await page.setViewport({ width: chosen.width, height: 640 });
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        const url = request.url();
        if (url.startsWith(origin + folder)) {
            request.continue();
        } else {
            problems.push(`the page asked for ${url}, outside its folder`);
            request.abort();
        }
    });
    page.on('pageerror', (error) => problems.push(`the page threw: ${error.message}`));

    await page.goto(`${origin}${folder}${chosen.query}`);
    await page.waitForSelector('#status[data-exit-status]', { timeout: 30000 });
    const seen = await page.evaluate(() => ({
        stdout: document.getElementById('stdout').textContent,
        stderr: document.getElementById('stderr').textContent,
        stderrShown: !document.getElementById('stderr-block').hidden,
        status: document.getElementById('status').dataset.exitStatus,
        statusText: document.getElementById('status').textContent,
        wideness: document.documentElement.scrollWidth,
    }));
    const check = (what, actual, wanted) => {
        if (actual !== wanted) {
            problems.push(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(wanted)}`);
        }
    };
    check('standard output', seen.stdout, expected[chosen.stdout]);
    check('standard error', seen.stderr, expected[chosen.stderr]);
    check('standard error shown', seen.stderrShown, chosen.stderr !== '');
    check('exit status', seen.status, chosen.status);
    check('status line', seen.statusText, `Exit status ${chosen.status}`);
    if (seen.wideness > chosen.width) {
        problems.push(`the page is ${seen.wideness} pixels wide in a window of ${chosen.width}`);
    }
    for (const path of requested) {
        if (!path.startsWith(folder)) {
            problems.push(`the server was asked for ${path}, outside the page's folder`);
        }
    }
    if (options.screenshot && problems.length === 0) {
        const shown = `${seen.stdout}${seen.stderrShown ? seen.stderr : ''}${seen.statusText}`;
        await writeFile(options.screenshot, withDescription(await page.screenshot(), shown));
        if (options.picture) {
            await checkPicture(shown);
        }
    }
} catch (error) {
    problems.push(`${error.stack ?? error}`);
} finally {
    await stop();
}

if (problems.length > 0) {
    console.error(`The page, case ${options.case}:\n  ${problems.join('\n  ')}`);
    exit(1);
}
console.log(`The page, case ${options.case}: as expected (${requested.length} requests, all inside ${options.folder})`);
