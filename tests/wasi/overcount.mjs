// node overcount.mjs MODULE: runs the WASI module MODULE on "sos" with a runtime whose fd_write says
// it wrote one byte more to standard output than it was given. The module must take that as a failed
// write: no write past the first, the error line on standard error, and status 1.
import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [module_path] = process.argv.slice(2);
const args = [module_path, '. . .   _ _ _   . . .'];
const wasi = new WASI({ version: 'preview1', args, env: {}, returnOnExit: true });
const imports = { wasi_snapshot_preview1: wasi.wasiImport };
let memory;
// Each write the module asks for, as its descriptor, its count and the bytes that its memory holds.
const writes = [];
imports.wasi_snapshot_preview1.fd_write = (descriptor, pieces, count, written_at) => {
    const view = new DataView(memory.buffer);
    let asked = 0;
    let bytes = '';
    for (let i = 0; i < count; ++i) {
        const start = view.getUint32(pieces + 8 * i, true);
        const length = view.getUint32(pieces + 8 * i + 4, true);
        asked += length;
        const end = Math.min(start + length, memory.buffer.byteLength);
        bytes += Buffer.from(memory.buffer, start, Math.max(end - start, 0)).toString('latin1');
    }
    writes.push({ descriptor, asked, bytes });
    view.setUint32(written_at, descriptor === 1 ? asked + 1 : asked, true);
    return 0;
};
const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(module_path)), imports);
({ memory } = instance.exports);
const status = wasi.start(instance);

const seen = writes.map(({ descriptor, asked, bytes }) =>
    `${descriptor}: ${asked} bytes ${JSON.stringify(bytes.length > 40 ? `${bytes.slice(0, 40)}...` : bytes)}`);
const wanted = ['1: 1 bytes "s"', '2: 32 bytes "demorse: write error: I/O error\\n"'];
if (status !== 1 || seen.join('\n') !== wanted.join('\n')) {
    console.error(`status ${status}, and the writes, as descriptor, count and bytes:\n${seen.join('\n')}`);
    console.error(`wanted status 1 and\n${wanted.join('\n')}`);
    process.exitCode = 1;
} else {
    console.log(`a write counted one byte past "s" fails: status 1, and then only the line\n${wanted[1]}`);
}
