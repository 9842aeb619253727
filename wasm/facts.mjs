// node facts.mjs imports MODULE: prints each function that the WASI module MODULE imports, as
// "module.name", one a line.
// node facts.mjs memory MODULE [ARGUMENT...]: runs MODULE as run.mjs does, its standard output to
// /dev/null, and prints its memory's size in bytes as it starts and as it ends, and its exit status.
import { openSync, readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [fact, module_path, ...args] = process.argv.slice(2);
const module = new WebAssembly.Module(readFileSync(module_path));
if (fact === 'imports') {
    for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
        console.log(`${from}.${name}${kind === 'function' ? '' : ` (${kind})`}`);
    }
} else if (fact === 'memory') {
    const wasi = new WASI({
        version: 'preview1', args: [module_path, ...args], env: {}, returnOnExit: true,
        stdout: openSync('/dev/null', 'w'),
    });
    const instance = new WebAssembly.Instance(module, wasi.getImportObject());
    const { memory } = instance.exports;
    const start = memory.buffer.byteLength;
    const status = wasi.start(instance);
    console.log(`${start} ${memory.buffer.byteLength} ${status}`);
} else {
    console.error(`no fact "${fact}": imports or memory`);
    process.exitCode = 2;
}
