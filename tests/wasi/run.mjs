// node --no-warnings run.mjs MODULE [ARGUMENT...]: runs the WASI module MODULE as a command, as
// wasmtime or wasmer would: its argument vector is MODULE and the arguments, descriptors 0, 1 and 2
// are this process's own, it sees no environment and no file, and its exit status is this process's.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [module_path, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [module_path, ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(module_path));
// wasiImport, as Debian 12's Node.js 18 has no getImportObject.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
