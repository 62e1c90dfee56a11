// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// node --no-warnings run.mjs MODULE [ARGUMENT...]
//
// Runs a WASI (preview1) module as a command, with this process's standard
// streams, its arguments and environment, and no files; exits with the
// module's status.
import { readFile } from 'node:fs/promises';
import { argv, env } from 'node:process';
import { WASI } from 'node:wasi';

const [module, ...args] = argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [module, ...args], env, returnOnExit: true });
const compiled = await WebAssembly.compile(await readFile(module));
const instance = await WebAssembly.instantiate(compiled, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
