// node bench/module_start.mjs DEMORSE_MODULE NEWLINE_MODULE [ROUNDS] [STARTS]: what starting the
// WASI module demorse.wasm costs in V8 beside a module that only writes the newline, built by the
// same clang. Each module is compiled once; a start is what the page does at every keystroke: an
// instance with the four functions of WASI written out as the page writes them, and its _start,
// with the message ". . .   _ _ _   . . .". The two are started in turns, STARTS times each in a
// round (500); each round gives the ratio of their times, and the median of ROUNDS rounds (31)
// is the figure.
import { readFileSync } from 'node:fs';

const [demorse_path, newline_path, rounds_given, starts_given] = process.argv.slice(2);
const rounds = Number(rounds_given ?? 31);
const starts = Number(starts_given ?? 500);
const message = '. . .   _ _ _   . . .';

const encoder = new TextEncoder();

class exited {
    constructor(status) { this.status = status; }
}

// Starts `module` with `args`, as the page does: views of the memory made once, and made again
// only where it grows; each write's bytes copied into one buffer that doubles as it fills. Returns
// its exit status and what it wrote.
function start(module, args) {
    const argv = ['demorse', ...args].map((arg) => {
        const bytes = encoder.encode(arg);
        const with_nul = new Uint8Array(bytes.length + 1);
        with_nul.set(bytes);
        return with_nul;
    });
    let out = new Uint8Array(4096);
    let used = 0;
    let memory = null;
    let buffer = null;
    let bytes = null;
    let view = null;
    const see_memory = () => {
        if (memory.buffer !== buffer) {
            buffer = memory.buffer;
            bytes = new Uint8Array(buffer);
            view = new DataView(buffer);
        }
    };
    const wasi = {
        args_sizes_get(count_at, size_at) {
            see_memory();
            view.setUint32(count_at, argv.length, true);
            view.setUint32(size_at, argv.reduce((size, arg) => size + arg.length, 0), true);
            return 0;
        },
        args_get(pointers_at, bytes_at) {
            see_memory();
            for (const arg of argv) {
                view.setUint32(pointers_at, bytes_at, true);
                bytes.set(arg, bytes_at);
                pointers_at += 4;
                bytes_at += arg.length;
            }
            return 0;
        },
        fd_write(descriptor, vectors_at, vector_count, written_at) {
            see_memory();
            let count = 0;
            for (let i = 0; i < vector_count; ++i) {
                const at = view.getUint32(vectors_at + 8 * i, true);
                const length = view.getUint32(vectors_at + 8 * i + 4, true);
                if (used + length > out.length) {
                    const grown = new Uint8Array(Math.max(2 * out.length, used + length));
                    grown.set(out.subarray(0, used));
                    out = grown;
                }
                for (let j = 0; j < length; ++j) {
                    out[used + j] = bytes[at + j];
                }
                used += length;
                count += length;
            }
            view.setUint32(written_at, count, true);
            return 0;
        },
        proc_exit(status) {
            throw new exited(status);
        },
    };
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi });
    memory = instance.exports.memory;
    let status = 0;
    try {
        instance.exports._start();
    } catch (error) {
        if (!(error instanceof exited)) {
            throw error;
        }
        status = error.status;
    }
    return { status, out: Buffer.from(out.subarray(0, used)).toString('latin1') };
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const demorse = new WebAssembly.Module(readFileSync(demorse_path));
const newline = new WebAssembly.Module(readFileSync(newline_path));
for (const [name, module, out] of [['demorse', demorse, 'sos\n'], ['newline', newline, '\n']]) {
    const run = start(module, [message]);
    if (run.status !== 0 || run.out !== out) {
        throw new Error(`${name} exits ${run.status} and writes ${JSON.stringify(run.out)}`);
    }
}

// Each start is timed alone, and a round's figure for a module is the median of its starts, which
// leaves out the starts that a garbage collection falls in.
const ratios = [];
const times = { demorse: [], newline: [] };
for (let round = -3; round < rounds; ++round) {
    const demorse_times = [];
    const newline_times = [];
    for (let i = 0; i < starts; ++i) {
        const before = process.hrtime.bigint();
        start(demorse, [message]);
        const between = process.hrtime.bigint();
        start(newline, [message]);
        const after = process.hrtime.bigint();
        demorse_times.push(Number(between - before) / 1000);
        newline_times.push(Number(after - between) / 1000);
    }
    // The first rounds warm the engine up, and count for nothing.
    if (round >= 0) {
        times.demorse.push(median(demorse_times));
        times.newline.push(median(newline_times));
        ratios.push(median(demorse_times) / median(newline_times));
    }
}
const memory_of = (module) => {
    const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: new Proxy({}, { get: () => () => 0 }) });
    return instance.exports.memory.buffer.byteLength / 1024;
};
const fixed = (value) => value.toFixed(2);
console.log(`A start in V8 (node ${process.version}), ${rounds} rounds of ${starts} starts of each module in turns:`);
console.log(`demorse.wasm   ${memory_of(demorse)} KiB at its start  ${fixed(median(times.demorse))} us a start (median of rounds)`);
console.log(`newline.wasm   ${memory_of(newline)} KiB at its start  ${fixed(median(times.newline))} us a start`);
console.log(`demorse against newline: ${fixed(median(ratios))}x (median of rounds; ${fixed(Math.min(...ratios))}x to ${fixed(Math.max(...ratios))}x)`);
