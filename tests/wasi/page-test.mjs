// node page-test.mjs --modules=DIR --root=DIR --folder=NAME --case=NAME
//                    --report=FILE --diagnostic=FILE --chromium=PATH
//                    [--screenshot=FILE]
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
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize, sep } from 'node:path';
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
    if (options.screenshot) {
        await page.screenshot({ path: options.screenshot });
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
