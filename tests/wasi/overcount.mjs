// node overcount.mjs MODULE: runs the WASI module MODULE on "sos" with runtimes whose fd_write says
// that it wrote more to standard output than it was given: one byte more, 2^31 bytes and 2^32 - 1
// bytes, each at once and after a write interrupted by a signal. The module must take each as a
// failed write with an I/O error: no write past the first "s", and then what it does when that write
// fails with EIO, as a runtime of the same kind shows it.
import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [module_path] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(module_path));
const message = '. . .   _ _ _   . . .';
// WASI's error numbers.
const errno_intr = 27;
const errno_io = 29;
// More writes than a run on "sos" asks for: past them, the module is taken to write forever.
const most_writes = 16;

// Runs the module with an fd_write whose answer to each write on standard output, the first, the
// second and so on, `answer(asked, index)` gives: { error } or { count }. Gives the exit status, or
// "writes without end", and each write asked for, as its descriptor and the bytes that it points to.
function run(answer) {
    const wasi = new WASI({ version: 'preview1', args: [module_path, message], env: {}, returnOnExit: true });
    const imports = { wasi_snapshot_preview1: wasi.wasiImport };
    let memory;
    const writes = [];
    imports.wasi_snapshot_preview1.fd_write = (descriptor, pieces, count, written_at) => {
        if (writes.length === most_writes) {
            throw new RangeError('writes without end');
        }
        const view = new DataView(memory.buffer);
        const bytes = [];
        for (let i = 0; i < count; ++i) {
            const start = view.getUint32(pieces + 8 * i, true);
            const length = view.getUint32(pieces + 8 * i + 4, true);
            bytes.push(...new Uint8Array(memory.buffer, start, length));
        }
        const index = writes.filter((write) => write.descriptor === 1).length;
        writes.push({ descriptor, bytes: Buffer.from(bytes).toString('latin1') });
        const { error, count: written } = descriptor === 1 ? answer(bytes.length, index) : { count: bytes.length };
        if (error !== undefined) {
            return error;
        }
        view.setUint32(written_at, written, true);
        return 0;
    };
    const instance = new WebAssembly.Instance(module, imports);
    ({ memory } = instance.exports);
    let status;
    try {
        status = wasi.start(instance);
    } catch (error) {
        if (!(error instanceof RangeError)) {
            throw error;
        }
        status = error.message;
    }
    return { status, writes };
}

const shown = ({ status, writes }) =>
    `status ${status}, writes ${writes.map(({ descriptor, bytes }) => `${descriptor}: ${JSON.stringify(bytes)}`).join(', ')}`;

// What the module does when its first write fails with EIO.
const io_error = run(() => ({ error: errno_io }));
const line = io_error.writes.slice(1);
if (io_error.status !== 1 || io_error.writes[0].descriptor !== 1 || line.length !== 1 || line[0].descriptor !== 2) {
    console.error(`a write that fails with EIO: ${shown(io_error)}; wanted status 1, one write on descriptor 1 and one on 2`);
    process.exit(1);
}
console.log(`a write that fails with EIO: ${shown(io_error)}`);

const counts = [['one byte more', (asked) => asked + 1], ['2^31 bytes', () => 2 ** 31], ['2^32 - 1 bytes', () => 2 ** 32 - 1]];
let failed = 0;
for (const [name, counted] of counts) {
    for (const interrupted of [false, true]) {
        const case_name = `${interrupted ? 'after a write interrupted by a signal, ' : ''}a write counted as ${name}`;
        const seen = run((asked, index) => (interrupted && index === 0 ? { error: errno_intr } : { count: counted(asked) }));
        const wanted = { status: io_error.status, writes: [...(interrupted ? [io_error.writes[0]] : []), ...io_error.writes] };
        if (JSON.stringify(seen) !== JSON.stringify(wanted)) {
            console.error(`${case_name}: ${shown(seen)}\n  wanted ${shown(wanted)}`);
            ++failed;
        } else {
            console.log(`${case_name}: fails as EIO does`);
        }
    }
}
process.exitCode = failed === 0 ? 0 : 1;
