// node facts.mjs imports MODULE: prints each function that the WASI module MODULE imports, as
// "module.name", one a line.
// node facts.mjs memory MODULE OUTPUT [ARGUMENT...]: runs MODULE as run.mjs does, its standard output
// to the file OUTPUT, and prints its memory's size in bytes as it starts and as it ends, its exit
// status, and the end of the memory that the runtime copies its arguments into. An ARGUMENT "@FILE"
// is the contents of FILE, so that an argument can be longer than a command line passes.
// node facts.mjs message MODULE LENGTH: runs MODULE as run.mjs does, on one message of LENGTH bytes
// that the runtime writes into the module's memory itself, as no string of JavaScript is that long:
// bytes "x", which decode to nothing, and then the code of "sos". Its exit status is the module's;
// where this node gives no memory so large, it says "skipped: " and why on standard error.
// node facts.mjs sizes MODULE COUNT BYTES: runs MODULE with a runtime that says it has COUNT
// arguments of BYTES bytes in all, and prints its exit status and whether it asked for them.
import { openSync, readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [fact, module_path, ...rest] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(module_path));

// The running module's memory.
let memory;

// Runs the module; `change` may replace the functions of WASI that it imports.
function start(args, stdout, change) {
    const wasi = new WASI({ version: 'preview1', args, env: {}, returnOnExit: true, stdout });
    const imports = { wasi_snapshot_preview1: wasi.wasiImport };
    change(imports.wasi_snapshot_preview1);
    const instance = new WebAssembly.Instance(module, imports);
    ({ memory } = instance.exports);
    const size = memory.buffer.byteLength;
    return { status: wasi.start(instance), start: size, end: memory.buffer.byteLength };
}

if (fact === 'imports') {
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
        console.log(`${from}.${name}${kind === 'function' ? '' : ` (${kind})`}`);
    }
} else if (fact === 'memory') {
    const [output, ...given] = rest;
    const args = [module_path, ...given.map((arg) => (arg.startsWith('@') ? readFileSync(arg.slice(1), 'utf8') : arg))];
    const bytes = args.reduce((sum, arg) => sum + Buffer.byteLength(arg) + 1, 0);
    let end = 0;
    const run = start(args, openSync(output, 'w'), (wasi) => {
        const args_get = wasi.args_get;
        wasi.args_get = (pointers, buffer) => {
            end = Math.max(pointers + 4 * args.length, buffer + bytes);
            return args_get(pointers, buffer);
        };
    });
    console.log(`${run.start} ${run.end} ${run.status} ${end}`);
} else if (fact === 'message') {
    const length = Number(rest[0]);
    const name = Buffer.from(`${module_path}\0`);
    const code = Buffer.from('. . .   _ _ _   . . .');
    try {
        new WebAssembly.Memory({ initial: Math.ceil((length + 2 ** 20) / 65536) });
    } catch (error) {
        console.error(`skipped: this node gives no module ${length} bytes of memory: ${error.message}`);
        process.exit(0);
    }
    const run = start([module_path], 1, (wasi) => {
        wasi.args_sizes_get = (count_at, bytes_at) => {
            const view = new DataView(memory.buffer);
            view.setUint32(count_at, 2, true);
            view.setUint32(bytes_at, name.length + length + 1, true);
            return 0;
        };
        wasi.args_get = (pointers, buffer) => {
            const view = new DataView(memory.buffer);
            const bytes = new Uint8Array(memory.buffer);
            const message = buffer + name.length;
            view.setUint32(pointers, buffer, true);
            view.setUint32(pointers + 4, message, true);
            bytes.set(name, buffer);
            bytes.fill('x'.charCodeAt(0), message, message + length - code.length);
            bytes.set(code, message + length - code.length);
            bytes[message + length] = 0;
            return 0;
        };
    });
    process.exitCode = run.status;
} else if (fact === 'sizes') {
    const [count, bytes] = rest.map(Number);
    let asked = false;
    const run = start([module_path], openSync('/dev/null', 'w'), (wasi) => {
        wasi.args_sizes_get = (count_at, bytes_at) => {
            const view = new DataView(memory.buffer);
            view.setUint32(count_at, count, true);
            view.setUint32(bytes_at, bytes, true);
            return 0;
        };
        wasi.args_get = () => {
            asked = true;
            return 21; // EFAULT: there are no such arguments to copy
        };
    });
    console.log(`${run.status} ${asked ? 'asked for its arguments' : 'did not ask for its arguments'}`);
} else {
    console.error(`no fact "${fact}": imports, memory, message or sizes`);
    process.exitCode = 2;
}
