// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node --no-warnings run-wasmer.mjs NODE_MODULES MODULE [ARGUMENT...]
//
// Runs a WASI (preview1) module as a command under wasmer-js (@wasmer/wasi,
// from the folder NODE_MODULES), with this process's arguments and
// environment and no files, and exits with the module's status. wasmer-js
// keeps the module's standard output and error in memory: they are written
// out, to this process's, once it has ended.
import { writeSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { argv, env } from 'node:process';
import { pathToFileURL } from 'node:url';

const [modules, module, ...args] = argv.slice(2);
const require = createRequire(join(modules, 'index.js'));
const { init, WASI } = await import(pathToFileURL(require.resolve('@wasmer/wasi')).href);
await init();
const wasi = new WASI({ args: [module, ...args], env: { ...env } });
wasi.instantiate(await WebAssembly.compile(await readFile(module)), {});
const status = wasi.start();
for (const [fd, bytes] of [
    [1, wasi.getStdoutBuffer()],
    [2, wasi.getStderrBuffer()],
]) {
    for (let written = 0; written < bytes.length; ) {
        written += writeSync(fd, bytes, written);
    }
}
process.exitCode = status;
