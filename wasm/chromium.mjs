// Headless Chromium driven through its DevTools protocol on a pipe, with node alone: one JSON
// message after another, each ended by a NUL, to the browser's descriptor 3 and from its
// descriptor 4. Every host name fails to resolve, and the browser's profile, which holds its
// temporary files too, is removed when it is closed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Starts CHROMIUM on about:blank. Returns send(method, params, sessionId), resolving to the
// result; listen(listener), called with each event; said(), what the browser wrote on its standard
// error; and close(), which resolves once the browser has exited and its profile is gone.
export function open_chromium(chromium, profile_prefix) {
  const profile = mkdtempSync(join(tmpdir(), profile_prefix));
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
    '--host-resolver-rules=MAP * ~NOTFOUND'];
  if (process.getuid?.() === 0) {
    flags.push('--no-sandbox');
  }
  // Its temporary files go in the profile too, so that one removal takes all it leaves.
  const browser = spawn(chromium, [...flags, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], env: { ...process.env, TMPDIR: profile } });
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
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++next_id;
    pending.set(id, { resolve, reject, method });
    browser.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
  });
  const browser_exited = new Promise((resolve) => browser.on('exit', resolve));
  // Closed through its protocol, the browser ends its helper processes before it exits, which a
  // signal would leave writing to the profile; on a slow machine one may still be, so the profile's
  // removal tries again for a while. A browser that does not close is ended by signals.
  let closing = null;
  const close = () => (closing ??= (async () => {
    send('Browser.close').catch(() => {});
    const terminate = setTimeout(() => browser.kill('SIGTERM'), 10_000);
    const kill = setTimeout(() => browser.kill('SIGKILL'), 20_000);
    await browser_exited;
    clearTimeout(terminate);
    clearTimeout(kill);
    rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  })());
  return { send, listen: (listener) => listeners.push(listener), said: () => browser_said, close };
}
