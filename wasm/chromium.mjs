// Headless Chromium driven through its DevTools protocol on a pipe, with node alone: one JSON
// message after another, each ended by a NUL, to the browser's descriptor 3 and from its
// descriptor 4. Every host name fails to resolve, and the browser's profile, which holds its home
// too, and its short temporary folder are removed when it is closed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Starts CHROMIUM on about:blank. Returns send(method, params, sessionId), resolving to the
// result; listen(listener), called with each event; said(), what the browser wrote on its standard
// error; and close(read_profile), which resolves once the browser has exited, read_profile (if given)
// has read what it left in its profile's folder, and its folders are gone. A browser that exits before
// it is closed fails every request it has not answered, and every one after.
export function open_chromium(chromium, profile_prefix) {
  const profile = mkdtempSync(join(tmpdir(), profile_prefix));
  // The browser's socket lies two folders deep in its temporary folder, and a socket's path takes
  // 107 bytes at most: a long TMPDIR gives way to /tmp.
  const short_base = tmpdir().length <= 40 ? tmpdir() : '/tmp';
  const temporary = mkdtempSync(join(short_base, 'dm-'));
  const home = join(profile, 'home');
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    '--host-resolver-rules=MAP * ~NOTFOUND'];
  if (process.getuid?.() === 0) {
    flags.push('--no-sandbox');
  }
  // Its home, where it keeps crash reports and settings, is in the profile, not the caller's.
  const env = { ...process.env, TMPDIR: temporary, HOME: home, XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache') };
  const browser = spawn(chromium, [...flags, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], env });
  let browser_said = '';
  browser.stderr.on('data', (data) => { browser_said += data; });
  // A browser ended by a signal resets its pipes, which its exit reports well enough.
  for (const descriptor of [2, 3, 4]) {
    browser.stdio[descriptor].on('error', () => {});
  }
  const pending = new Map();
  const listeners = [];
  let next_id = 0;
  let received = Buffer.alloc(0);
  browser.stdio[4].on('data', (data) => {
    received = Buffer.concat([received, data]);
    for (let end; (end = received.indexOf(0)) >= 0; received = received.subarray(end + 1)) {
      const message = JSON.parse(received.subarray(0, end).toString());
      if (message.id !== undefined) {
        const { resolve, reject, method } = pending.get(message.id);
        pending.delete(message.id);
        message.error ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result);
      } else {
        listeners.forEach((listener) => listener(message));
      }
    }
  });
  let gone = null;
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    if (gone !== null) {
      reject(new Error(`${method}: ${gone}`));
      return;
    }
    const id = ++next_id;
    pending.set(id, { resolve, reject, method });
    browser.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
  });
  // A browser that exits, or cannot start, before it is closed fails what it has not answered.
  let closing = null;
  let exited = null;
  const browser_exited = new Promise((resolve) => { exited = resolve; });
  const ended = (how) => {
    if (closing === null && gone === null) {
      gone = `the browser ${how} before it was closed`;
      pending.forEach(({ reject, method }) => reject(new Error(`${method}: ${gone}`)));
      pending.clear();
    }
    exited();
  };
  // What it said last comes in once its standard error ends, or a moment after the exit where a
  // helper of its own still holds that.
  browser.on('exit', (status, signal) => {
    const how = signal ? `exited on ${signal}` : `exited with status ${status}`;
    if (browser.stderr.readableEnded) {
      ended(how);
      return;
    }
    const wait = setTimeout(() => ended(how), 1000);
    browser.stderr.once('end', () => {
      clearTimeout(wait);
      ended(how);
    });
  });
  browser.on('error', (error) => ended(`could not start (${error.message})`));
  // Closed through its protocol, the browser ends its helper processes before it exits, which a
  // signal would leave writing to the profile; on a slow machine one may still be, so the profile's
  // removal tries again for a while. A browser that does not close is ended by signals.
  const close = (read_profile = null) => (closing ??= (async () => {
    send('Browser.close').catch(() => {});
    const terminate = setTimeout(() => browser.kill('SIGTERM'), 10_000);
    const kill = setTimeout(() => browser.kill('SIGKILL'), 20_000);
    await browser_exited;
    clearTimeout(terminate);
    clearTimeout(kill);
    try {
      await read_profile?.(profile);
    } finally {
      for (const folder of [profile, temporary]) {
        rmSync(folder, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
      }
    }
  })());
  return { send, listen: (listener) => listeners.push(listener), said: () => browser_said, close };
}
