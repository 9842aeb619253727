// The four functions of WASI that the demorse module imports, written out for a run of it in a
// browser or in Node.js: the page inlines this file, and bench/module_start.mjs reads it, so that
// the bench times what the page does. A classic script, with no import or export.

// WASI's error numbers for a descriptor that is not open and for a full device.
const errno_badf = 8;
const errno_nospc = 51;

class exited {
  constructor(status) { this.status = status; }
}

const encoder = new TextEncoder();

// The bytes written on one descriptor, in one buffer that doubles as it fills: a run writes each
// text on its own, thousands of them for a long message.
class written_bytes {
  constructor() {
    this.buffer = new Uint8Array(4096);
    this.length = 0;
  }
  append(from, at, length) {
    if (this.length + length > this.buffer.length) {
      const grown = new Uint8Array(Math.max(2 * this.buffer.length, this.length + length));
      grown.set(this.buffer.subarray(0, this.length));
      this.buffer = grown;
    }
    // Most texts are a letter or two, which a loop copies sooner than a view of them is made.
    if (length <= 16) {
      for (let i = 0; i < length; ++i) {
        this.buffer[this.length + i] = from[at + i];
      }
    } else {
      this.buffer.set(from.subarray(at, at + length), this.length);
    }
    this.length += length;
  }
  get bytes() {
    return this.buffer.subarray(0, this.length);
  }
}

// A run of the module's main with `args`, each a string (written in UTF-8) or a Uint8Array of
// bytes; writes to a descriptor in `failing` fail as on a full device. `imports` are for the
// module's instance, which `start` runs to its end, giving the bytes written on standard output and
// standard error, and the exit status.
function wasi_run(args, failing = []) {
  // A string is written in place, which takes a browser a tenth of the time of encode() for the
  // longest message: at most three bytes for each of its UTF-16 units.
  const argv = ['demorse', ...args].map((arg) => {
    if (typeof arg === 'string') {
      const with_nul = new Uint8Array(3 * arg.length + 1);
      return with_nul.subarray(0, encoder.encodeInto(arg, with_nul).written + 1);
    }
    const with_nul = new Uint8Array(arg.length + 1);
    with_nul.set(arg);
    return with_nul;
  });
  const written = { 1: new written_bytes(), 2: new written_bytes() };
  let memory = null;
  // Views of the memory, made again only where it has grown, which replaces its buffer.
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
      if (!(descriptor in written)) {
        return errno_badf;
      }
      if (failing.includes(descriptor)) {
        return errno_nospc;
      }
      see_memory();
      let count = 0;
      for (let i = 0; i < vector_count; ++i) {
        const at = view.getUint32(vectors_at + 8 * i, true);
        const length = view.getUint32(vectors_at + 8 * i + 4, true);
        written[descriptor].append(bytes, at, length);
        count += length;
      }
      view.setUint32(written_at, count, true);
      return 0;
    },
    proc_exit(status) {
      throw new exited(status);
    },
  };
  return {
    imports: { wasi_snapshot_preview1: wasi },
    start(instance) {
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
      return { out: written[1].bytes, err: written[2].bytes, status };
    },
  };
}
