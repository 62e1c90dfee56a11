// Runs bin/data-report.wasm as a WASI command, with bjorn3's
// browser_wasi_shim: no input, standard output and standard error shown as
// a terminal shows them, then the exit status. With ?stdout=fail in the
// address, every write to standard output fails, as on a full disk.
import { ConsoleStdout, Fd, File, OpenFile, WASI, wasi } from '@bjorn3/browser_wasi_shim';

const stdout = document.getElementById('stdout');
const stderr = document.getElementById('stderr');
const status = document.getElementById('status');

// Appends what the program writes to element, as text.
function terminal(element) {
    const decoder = new TextDecoder();
    return new ConsoleStdout((bytes) => {
        element.textContent += decoder.decode(bytes, { stream: true });
    });
}

// A descriptor on which every write fails with EIO.
class FailingOutput extends Fd {
    fd_write() {
        return { ret: wasi.ERRNO_IO, nwritten: 0 };
    }
}

const failStdout = new URLSearchParams(location.search).get('stdout') === 'fail';
const fds = [new OpenFile(new File([])), failStdout ? new FailingOutput() : terminal(stdout), terminal(stderr)];
const program = new WASI(['data-report'], [], fds);
try {
    // Any static server will do: the module is read as bytes, whatever its
    // media type.
    const response = await fetch('bin/data-report.wasm');
    if (!response.ok) {
        throw new Error(`bin/data-report.wasm: ${response.status} ${response.statusText}`);
    }
    const module = await WebAssembly.compile(await response.arrayBuffer());
    const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: program.wasiImport });
    const code = program.start(instance);
    status.textContent = `Exit status ${code}`;
    status.dataset.exitStatus = String(code);
} catch (error) {
    status.textContent = `The program could not run: ${error.message}`;
    status.dataset.exitStatus = 'none';
}
document.getElementById('stderr-block').hidden = stderr.textContent === '';
