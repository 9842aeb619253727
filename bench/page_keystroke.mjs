// node bench/page_keystroke.mjs CHROMIUM PAGE MESSAGE [ROUNDS]: prints how long a keystroke on the
// message in the file MESSAGE takes in the built PAGE, in headless CHROMIUM, beside its floor: the
// same page whose script only writes the known text into its output. A keystroke is timed from its
// beforeinput event, before the box changes, until the page is ready for the next one: the end of the
// first frame after the decoded text changed, and of every task queued before a task of background
// priority posted then (the scheduler runs that one last). The box holds the message less its last byte, and the key types that byte, then a
// Backspace takes it away, each key 100 ms after the frame of the one before. Each of the ROUNDS
// (10) opens one page, then the other, in one browser, and times 10 keystrokes there after 3
// untimed ones. Prints the medians of each page's keystrokes, the spread of the rounds' medians,
// and the ratio of the medians.
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { open_chromium } from '../wasm/chromium.mjs';

const [chromium, page_path, message_path, rounds_argument = '10'] = process.argv.slice(2);
const rounds = Number(rounds_argument);
const keys = 10;
const warm_up_keys = 3;
const pause_ms = 100;
const message = readFileSync(message_path, 'utf8');
const page = readFileSync(page_path, 'utf8');

// The floor: the page with a script that only writes the text it is given for the box's length.
const floor_script = `<script>
'use strict';
const known = new Map();
const message = document.getElementById('message');
message.addEventListener('input', () => { document.getElementById('text').value = known.get(message.value.length); });
</script>`;
const script_start = page.indexOf('<script>');
const script_end = page.indexOf('</script>') + '</script>'.length;
if (script_start < 0 || page.indexOf('<script>', script_start + 1) >= 0) {
  throw new Error(`${page_path} does not hold one script`);
}
// The page's policy runs only the script whose hash it names: the floor's names the floor's script.
const script_hash = (script) => `'sha256-${createHash('sha256')
  .update(script.slice('<script>'.length, -'</script>'.length)).digest('base64')}'`;
const page_hash = script_hash(page.slice(script_start, script_end));
if (!page.includes(page_hash)) {
  throw new Error(`${page_path}'s policy does not name its script by ${page_hash}`);
}
const floor_page = page.slice(0, script_start) + floor_script + page.slice(script_end);
const folder = mkdtempSync(join(tmpdir(), 'demorse-page-keystroke-'));
const floor_path = join(folder, 'floor.html');
writeFileSync(floor_path, floor_page.replace(page_hash, script_hash(floor_script)));

const browser = open_chromium(chromium, 'demorse-page-keystroke-');
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

try {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const tab = (method, params) => browser.send(method, params, sessionId);
  let loaded = null;
  browser.listen((event) => {
    if (event.sessionId === sessionId && event.method === 'Page.loadEventFired') {
      loaded?.();
    }
  });
  await tab('Page.enable');
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await tab('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  };
  const open = async (path) => {
    const load = new Promise((resolve) => { loaded = resolve; });
    await tab('Page.navigate', { url: pathToFileURL(path).href });
    await load;
    // The time of the keystroke, taken before the box changes, and a promise of the time from it
    // until the page is ready for the next: a task posted by the animation callback of the first
    // frame after the decoded text changes runs once the frame's rendering is done, and a task of
    // background priority that it posts, once no other task waits.
    await evaluate(`addEventListener('beforeinput', () => { window.keystroke_at = performance.now(); },
        { capture: true });
      window.next_frame = () => new Promise((resolve, reject) => {
        setTimeout(() => reject(new Error('the decoded text did not change within 10 s of the key')), 10_000);
        const observer = new MutationObserver(() => {
          observer.disconnect();
          requestAnimationFrame(() => {
            const rendered = new MessageChannel();
            rendered.port1.onmessage = () => scheduler.postTask(() => resolve(performance.now() - keystroke_at),
              { priority: 'background' });
            rendered.port2.postMessage(null);
          });
        });
        observer.observe(document.getElementById('text'), { childList: true, characterData: true, subtree: true });
      }); 0`);
  };
  // Times a keystroke, `params` for Input.insertText or else a Backspace, then pauses as one who
  // types ten keys a second. Resolves to its milliseconds and the text shown then.
  const keystroke = async (params) => {
    await evaluate('window.frame = next_frame(); 0');
    if (params) {
      await tab('Input.insertText', params);
    } else {
      const backspace = { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 };
      await tab('Input.dispatchKeyEvent', { type: 'keyDown', ...backspace });
      await tab('Input.dispatchKeyEvent', { type: 'keyUp', ...backspace });
    }
    const milliseconds = await evaluate('frame');
    const shown = await evaluate(
      `new Promise((resolve) => setTimeout(() => resolve(document.getElementById('text').value), ${pause_ms}))`);
    return { milliseconds, shown };
  };
  const put_in_box = (text) => evaluate(`{
    const box = document.getElementById('message');
    box.value = ${JSON.stringify(text)};
    box.focus();
    box.setSelectionRange(box.value.length, box.value.length);
  }`);

  // The texts that the floor writes: the page's own decoding of the message, and of it less its
  // last byte.
  await open(page_path);
  const shorter = message.slice(0, -1);
  const decoded = (text) => evaluate(
    `demorse([${JSON.stringify(text)}]).then(({ out }) => new TextDecoder().decode(out))`);
  const known = { [message.length]: await decoded(message), [shorter.length]: await decoded(shorter) };

  const times = { page: [], floor: [] };
  for (let round = 0; round < rounds; ++round) {
    for (const [name, path] of [['page', page_path], ['floor', floor_path]]) {
      await open(path);
      if (name === 'floor') {
        await evaluate(`for (const [length, text] of Object.entries(${JSON.stringify(known)}))
          known.set(Number(length), text); 0`);
      }
      await put_in_box(shorter);
      for (let key = 0; key < warm_up_keys + keys; ++key) {
        const { milliseconds, shown } = await keystroke({ text: message.slice(-1) });
        if (shown !== known[message.length]) {
          throw new Error(`the ${name} showed ${shown.length} characters, `
            + `not the ${known[message.length].length} of the message's text`);
        }
        if (key >= warm_up_keys) {
          times[name].push(milliseconds);
        }
        await keystroke(null);
      }
    }
  }
  const page_median = median(times.page);
  const floor_median = median(times.floor);
  const round_medians = (values) => Array.from({ length: rounds },
    (_, round) => median(values.slice(round * keys, (round + 1) * keys)));
  const spread = (values) => `${Math.min(...round_medians(values)).toFixed(1)} to `
    + `${Math.max(...round_medians(values)).toFixed(1)}`;
  const { product } = await browser.send('Browser.getVersion');
  console.log(`A keystroke on a message of ${message.length} bytes in the page, from its beforeinput event until `
    + `the page is ready for the next,\nin headless ${product}: medians of ${times.page.length} keys in ${rounds} rounds `
    + '(each round\'s median, least to most)');
  console.log(`page   ${page_median.toFixed(1).padStart(6)} ms   (${spread(times.page)})`);
  console.log(`floor  ${floor_median.toFixed(1).padStart(6)} ms   (${spread(times.floor)})`);
  console.log(`page against its floor: ${(page_median / floor_median).toFixed(2)}x`);
} catch (error) {
  error.message += `\n${browser.said()}`;
  throw error;
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
