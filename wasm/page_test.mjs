// node page_test.mjs CHROMIUM PAGE CASES SCREENSHOTS MODULE: opens PAGE from disk, and once over
// HTTP, in headless CHROMIUM with every host name failing to resolve, and checks what a user meets:
// the message in the address, typing, each case of CASES decoded to the command line's bytes, links
// to them, long messages, failed writes as MODULE reports them, the notes on other notations, their
// rewrite in this one and its undo, how a message was read, the status, the rules and the table, and
// the page's policy; and, in a browser of its own, that what is typed stays out of the browser's
// profile, and that a paste of 100 MB is refused. Saves screenshots in SCREENSHOTS, light and dark, at
// 320 px and a desktop's width; ends the browser and removes its profile, within its limit or past it.
import { spawnSync } from 'node:child_process';
import { closeSync, mkdirSync, openSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { open_chromium } from './chromium.mjs';

const [chromium, page_path, cases_path, screenshots, module_path] = process.argv.slice(2);
const failures = [];
const expect_equal = (what, actual, expected) => {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    // A long message is cut to its ends, the rest replaced by its length.
    const shown = (value) => JSON.stringify(value, (key, inner) => (typeof inner === 'string' && inner.length > 400
      ? `${inner.slice(0, 100)}[... ${inner.length - 200} more ...]${inner.slice(-100)}` : inner));
    failures.push(`${what}: ${shown(actual)}, not ${shown(expected)}`);
  }
};

// The cases of the suite's file (tests/decode_cases.txt), each line "GROUP NAME ARGUMENT... OUTPUT",
// the arguments and the output in quotes, with \\, \", \t, \n and \xHH, as bytes.
function suite_cases(file) {
  const quoted = String.raw`"(?:[^"\\]|\\[\\"tn]|\\x[0-9a-fA-F]{2})*"`;
  const case_line = new RegExp(`^([a-z0-9_]+) +([a-z0-9_]+)((?: +${quoted})+)$`);
  const escapes = { '\\': 92, '"': 34, t: 9, n: 10 };
  const cases = [];
  file.split('\n').forEach((line, index) => {
    if (line === '' || line.startsWith('#')) {
      return;
    }
    const fields = /^[\x20-\x7e]*$/.test(line) ? line.match(case_line) : null;
    if (fields === null) {
      failures.push(`line ${index + 1} of the cases, not GROUP NAME ARGUMENT... OUTPUT in printable ASCII: `
        + JSON.stringify(line));
      return;
    }
    const strings = fields[3].match(new RegExp(quoted, 'g')).map((string) => Array.from(
      string.slice(1, -1).matchAll(/\\x(..)|\\(.)|./g),
      ([plain, hex, escaped]) => (hex ? parseInt(hex, 16) : escaped ? escapes[escaped] : plain.charCodeAt(0))));
    cases.push({ name: `${fields[1]}/${fields[2]}`, args: strings.slice(0, -1), out: strings.at(-1) });
  });
  return cases;
}

// In a browser of its own, whose profile holds only this: a message typed into the page, and
// another opened from the link that Copy link made of it, which the browser copied. Once the browser
// has closed, and so written its profile, no file of the profile holds the typed message, and its
// History database holds the link's. Then a paste of 100 MB, which the page leaves out, and says so,
// and the tab goes on decoding.
let close_profile_browser = null;
async function check_profile() {
  const browser = open_chromium(chromium, 'demorse-page-profile-');
  close_profile_browser = () => browser.close();
  const typed = '_ _ . .   _ . _ .   _ . _ _   . . . _       _ _ . _   _ . _ _';
  const linked = '. _ _ .   . _ .   . .   _ _ .';
  let profile_read = null;
  try {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = (method, params) => browser.send(method, params, sessionId);
    await browser.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    let loaded = null;
    browser.listen((message) => message.sessionId === sessionId && message.method === 'Page.loadEventFired'
      && loaded?.());
    await tab('Page.enable');
    const evaluate = async (expression) => {
      const { result, exceptionDetails } = await tab('Runtime.evaluate',
        { expression, awaitPromise: true, returnByValue: true });
      if (exceptionDetails) {
        throw new Error(`${expression.slice(0, 200)}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      }
      return result.value;
    };
    const open = async (url) => {
      const load = new Promise((resolve) => { loaded = resolve; });
      await tab('Page.navigate', { url });
      await load;
    };
    const settled = `new Promise((resolve) => setTimeout(resolve, 1000)).then(() => ({
      message: document.getElementById('message').value, text: document.getElementById('text').value,
      refused: document.getElementById('refused').hidden ? null : document.getElementById('refused').textContent,
      address: location.href }))`;
    const page_url = pathToFileURL(page_path).href;
    await open(page_url);
    await evaluate(`document.getElementById('message').focus()`);
    for (const key of typed.slice(0, 8)) {
      await tab('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
      await tab('Input.dispatchKeyEvent', { type: 'keyUp', key });
    }
    await tab('Input.insertText', { text: typed.slice(8) });
    expect_equal('a profile of its own: the typed message, the text and the address, after a pause and a blur',
      await evaluate(`document.getElementById('message').blur(), ${settled}`),
      { message: typed, text: 'zcyv qy\n', refused: null, address: page_url });
    await evaluate(`document.getElementById('message').select()`);
    await tab('Input.insertText', { text: linked });
    const copied = await evaluate(`(async () => {
      document.getElementById('copy-link').click();
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { said: document.getElementById('link-said').textContent, clipboard: await navigator.clipboard.readText() };
    })()`);
    const link = `${page_url}#${encodeURIComponent(linked)}`;
    expect_equal('a profile of its own: Copy link, what it says and what it copied', copied,
      { said: 'The link is copied: it opens this page with the message.', clipboard: link });
    await open('about:blank');
    await open(copied.clipboard);
    expect_equal('a profile of its own: the copied link opened', await evaluate(settled),
      { message: linked, text: 'prig\n', refused: null, address: link });

    // The paste, as Ctrl+V pastes what the page itself copied.
    const pasted = 100 * 1000 * 1000;
    await evaluate(`navigator.clipboard.writeText('. '.repeat(${pasted / 2}))`);
    await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
    const control_v = { key: 'v', code: 'KeyV', modifiers: process.platform === 'darwin' ? 4 : 2,
      windowsVirtualKeyCode: 86 };
    await tab('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...control_v, commands: ['paste'] });
    await tab('Input.dispatchKeyEvent', { type: 'keyUp', ...control_v });
    expect_equal('a profile of its own: a paste of 100 MB', await evaluate(settled),
      { message: linked, text: 'prig\n', refused: 'The page left out what was put in the box: with it, the box would '
        + `hold ${pasted.toLocaleString('en-US')} characters, more than the 1,048,576 (1 MiB) that the page decodes.`,
      address: link });
    await evaluate(`document.getElementById('message').setSelectionRange(${linked.length}, ${linked.length})`);
    await tab('Input.insertText', { text: '   . . .' });
    expect_equal('a profile of its own: a key after the paste', await evaluate(settled),
      { message: `${linked}   . . .`, text: 'prigs\n', refused: null, address: page_url });
  } catch (error) {
    failures.push(`a profile of its own: ${error.stack}\n${browser.said()}`);
  } finally {
    await browser.close(async (profile) => {
      const files = readdirSync(profile, { recursive: true }).map((name) => join(profile, name))
        .filter((path) => statSync(path).isFile());
      const holding = (text) => files.filter((path) => readFileSync(path).includes(text));
      const history = join(profile, 'Default', 'History');
      profile_read = {
        typed: [...holding(typed), ...holding(encodeURIComponent(typed))].map((path) => path.slice(profile.length)),
        linked_in_history: readFileSync(history).includes(encodeURIComponent(linked)),
      };
    }).catch((error) => failures.push(`a profile of its own, read: ${error.stack}`));
  }
  expect_equal('a profile of its own, once closed: the files that hold the typed message, and whether History '
    + 'holds the link', profile_read, { typed: [], linked_in_history: true });
}

// The browser, every host name failing to resolve, through its protocol (chromium.mjs).
const profile_checked = check_profile();
const { send, listen, said, close: close_browser } = open_chromium(chromium, 'demorse-page-test-');
const report = () => {
  for (const failure of failures) {
    console.error(`FAILED: ${failure}`);
  }
};
const time_limit_seconds = 240;
const timeout = setTimeout(async () => {
  failures.push(`the browser did not finish within ${time_limit_seconds} s\n${said()}`);
  await Promise.all([close_browser(), close_profile_browser()]);
  report();
  process.exit(1);
}, time_limit_seconds * 1000);

try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const tab = (method, params) => send(method, params, sessionId);
  const served_url = 'http://demorse.invalid/demorse.html';
  const requests = [];
  const page_errors = [];
  let loaded = null;
  listen((message) => {
    if (message.sessionId !== sessionId) {
      return;
    }
    if (message.method === 'Network.requestWillBeSent') {
      requests.push(message.params.request.url);
    } else if (message.method === 'Runtime.exceptionThrown') {
      page_errors.push(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text);
    } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
      page_errors.push(message.params.entry.text);
    } else if (message.method === 'Page.loadEventFired') {
      loaded?.();
    } else if (message.method === 'Fetch.requestPaused') {
      tab('Fetch.fulfillRequest', { requestId: message.params.requestId, responseCode: 200,
        responseHeaders: [{ name: 'Content-Type', value: 'text/html; charset=utf-8' }],
        body: readFileSync(page_path).toString('base64') })
        .catch((error) => failures.push(`serving the page: ${error}`));
    }
  });
  for (const domain of ['Network', 'Runtime', 'Log', 'Page']) {
    await tab(`${domain}.enable`);
  }
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await tab('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  };
  // What the page shows: the box, the text, the exit status, the line that says what went wrong
  // (null where none is shown), the notes beside the text (each by its name, and the codes it
  // shows), what it says of a message it refused (null where it says nothing), what the box is
  // described by, and the fragment.
  const shown_now = `({
    message: document.getElementById('message').value, text: document.getElementById('text').value,
    status: document.getElementById('exit-status').textContent,
    problem: document.getElementById('problem').hidden ? null : document.getElementById('problem').textContent,
    notes: document.getElementById('notes').hidden ? [] : [...document.querySelectorAll('#notes li')]
      .map((note) => [note.dataset.note, ...[...note.querySelectorAll('code')].map((code) => code.textContent)]),
    refused: document.getElementById('refused').hidden ? null : document.getElementById('refused').textContent,
    described_by: document.getElementById('message').getAttribute('aria-describedby'), fragment: location.hash })`;
  // What the page shows once it has decoded the box's text `count` times.
  const shown_after = async (count) => {
    for (let tries = 0; tries < 1000; ++tries) {
      const shown = await evaluate(`document.body.dataset.decoded === '${count}' && ${shown_now}`);
      if (shown) {
        return shown;
      }
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    throw new Error(`the page did not show its decoding number ${count}`);
  };
  // The fragment once the typing has paused for a second and the box has lost the focus, where
  // the page once wrote the message.
  const fragment_after_pause = async () => {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return evaluate(`document.getElementById('message').blur(), location.hash`);
  };
  // The link that Copy link makes, where the browser refuses the page the clipboard: what the page
  // says, the link it shows, and the fragment then.
  const link_made = () => evaluate(`(async () => {
    const { clipboard } = navigator;
    clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    document.getElementById('copy-link').click();
    await new Promise((resolve) => setTimeout(resolve));
    delete clipboard.writeText;
    const link = document.getElementById('link-address');
    return { said: document.getElementById('link-said').textContent, link: link.hidden ? null : link.value,
      fragment: location.hash };
  })()`);

  const page_url = pathToFileURL(page_path).href;
  const hello = '. . . .   .   . _ . .   . _ . .   _ _ _       . _ _   _ _ _   . _ .   . _ . .   _ . .';
  const load = new Promise((resolve) => { loaded = resolve; });
  await tab('Page.navigate', { url: `${page_url}#${encodeURIComponent(hello)}` });
  await load;
  expect_equal('opened with hello world in its fragment', await shown_after(1),
    { message: hello, text: 'hello world\n', status: '0', problem: null, notes: [], refused: null,
      described_by: null, fragment: `#${encodeURIComponent(hello)}` });
  // The exit status is there for those who look for it, folded away; the box offers a message in
  // this notation as its placeholder, and a button fills it with one.
  expect_equal('the exit status, folded away, and the placeholder and its text', await evaluate(`(async () => {
    const status = document.getElementById('status');
    const { placeholder } = document.getElementById('message');
    return { status: [status.tagName, status.open, status.textContent.includes('status 0,')],
      placeholder: [placeholder, notes_on(placeholder), new TextDecoder().decode((await demorse([placeholder])).out)] };
  })()`),
  { status: ['DETAILS', false, true], placeholder: ['. . .   _ _ _   . . .', [], 'sos\n'] });

  // The rules, as mandoc renders the manual's marked lines and the page styles them: paragraphs,
  // whose quoted codes are in a fixed font on one line, and none of the lines left off the page; the
  // table's header row in bold, then each code in a fixed font on one line beside its text, as the
  // page's own module decodes it. No id of the rules is one of the page's.
  const rules = await evaluate(`(async () => {
    const rules = document.getElementById('rules');
    // How the text of an element looks, as its innermost element shows it.
    const looks = (element) => {
      while (element.firstElementChild) {
        element = element.firstElementChild;
      }
      const { fontFamily, fontWeight, whiteSpace } = getComputedStyle(element);
      return [fontFamily.startsWith('ui-monospace'), Number(fontWeight) >= 700, whiteSpace === 'pre'];
    };
    const decoded = async (code) => new TextDecoder().decode((await demorse([new TextEncoder().encode(code)])).out);
    const [header, ...rows] = [...rules.querySelectorAll('table tr')].map((row) => [...row.cells]);
    const ids = [...document.querySelectorAll('[id]')].map((element) => element.id);
    return {
      paragraphs: rules.querySelectorAll('p').length,
      text: rules.textContent.replace(/\\s+/g, ' '),
      quoted: [...rules.querySelectorAll('p code')].every((code) => code.previousSibling.textContent.endsWith('\u2018')
        && code.nextSibling.textContent.startsWith('\u2019') && looks(code).join() === 'true,false,true'),
      header: header.map((cell) => [cell.textContent, ...looks(cell).slice(0, 2)]),
      rows: await Promise.all(rows.map(async ([code, text]) => [code.textContent, ...looks(code), text.textContent,
        await decoded(code.textContent) === text.textContent + '\\n'])),
      ids_twice: ids.filter((id, index) => ids.indexOf(id) !== index),
    };
  })()`);
  const shown_texts = [...'abcdefghijklmnopqrstuvwxyz', 'ch', ...'0123456789'];
  expect_equal('the rules: paragraphs, their quoted codes, and the lines left off the page',
    [rules.paragraphs >= 4, rules.quoted, rules.text.includes('\u2018. _ . _\u2019 decodes as \u2018r\u2019'),
      /must be quoted|EXAMPLES|With no argument|DESCRIPTION/.test(rules.text), rules.ids_twice],
    [true, true, true, false, []]);
  expect_equal('the header of the table of codes', rules.header, [['Code', false, true], ['Text', false, true]]);
  // Each row: its code, in a fixed font, not bold, on one line; its text; whether the code decodes to it.
  const code_of = (text) => rules.rows.find((row) => row[4] === text)?.[0] ?? 'none';
  expect_equal('the table of codes: each code in a fixed font on one line, and its text as the page decodes it',
    rules.rows, shown_texts.map((text) => [code_of(text), true, false, true, text, true]));

  // Typed, one key after another, into the box, after what the fragment put there is taken away:
  // the page takes the message out of its address with the first key, and writes none there.
  await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
  const backspace = { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 };
  await tab('Input.dispatchKeyEvent', { type: 'keyDown', ...backspace });
  await tab('Input.dispatchKeyEvent', { type: 'keyUp', ...backspace });
  const typed = '. . .   _ _ _   . . .';
  for (const key of typed) {
    await tab('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
    await tab('Input.dispatchKeyEvent', { type: 'keyUp', key });
  }
  const keystrokes = 1 + typed.length;
  expect_equal('typed sos',
    { ...await shown_after(1 + keystrokes), fragment: await fragment_after_pause() },
    { message: typed, text: 'sos\n', status: '0', problem: null, notes: [], refused: null, described_by: null,
      fragment: '' });

  // The example, as a click fills the box with it: decoded, and kept out of the address as typing is.
  await evaluate(`document.getElementById('example').click()`);
  expect_equal('the example', { ...await shown_after(2 + keystrokes), fragment: await fragment_after_pause() },
    { message: hello, text: 'hello world\n', status: '0', problem: null, notes: [], refused: null,
      described_by: null, fragment: '' });

  // The suite's cases, as the page's own function runs the module, byte for byte, and each case of
  // one argument that is text through the box as well, with the link that Copy link makes of it:
  // the page's address with the message in its fragment, which the address itself never holds.
  const cases = suite_cases(readFileSync(cases_path, 'utf8'));
  if (cases.length < 40) {
    failures.push(`only ${cases.length} cases read from ${cases_path}`);
  }
  let decoded = 2 + keystrokes;
  for (const { name, args, out } of cases) {
    const result = await evaluate(`demorse(${JSON.stringify(args)}.map((bytes) => new Uint8Array(bytes)))
      .then(({ out, err, status }) => ({ out: [...out], err: [...err], status }))`);
    expect_equal(`the case ${name}`, result, { out, err: [], status: 0 });
    const text = new TextDecoder('utf-8', { fatal: true });
    let message;
    try {
      message = args.length === 1 ? text.decode(new Uint8Array(args[0])) : null;
    } catch {
      message = null;
    }
    if (message !== null) {
      await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
      await tab('Input.insertText', { text: message });
      const shown = await shown_after(++decoded);
      const { link, fragment } = await link_made();
      expect_equal(`the case ${name} in the box, and its link`, [shown.text, link, fragment],
        [new TextDecoder().decode(new Uint8Array(out)), `${page_url}#${encodeURIComponent(message)}`, '']);
    }
  }

  // A long message pasted into the box shows its whole text, and its link where browsers open so
  // long an address; past it the page says so and shows none. A paste that would make the box hold
  // more than the page decodes is left out, and said so: the box keeps what it held.
  const long_rows = [
    ['512 KiB', 512 * 1024, true],
    ['1,000,000 bytes', 1000 * 1000, false],
    ['a few bytes', 1, true],
  ];
  const longest_message = 1024 * 1024;
  // `hello` over and over, a word gap between them: the least of them that takes `bytes`.
  const hellos = (bytes) => Array(Math.ceil((bytes + 7) / (hello.length + 7))).fill(hello).join('       ');
  const put_in_box = async (text) => {
    await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
    await tab('Input.insertText', { text });
  };
  for (const [name, bytes, linked] of long_rows) {
    const long_message = hellos(bytes);
    const count = (long_message.length + 7) / (hello.length + 7);
    await put_in_box(long_message);
    const shown = await shown_after(++decoded);
    const { said, link, fragment } = await link_made();
    const address = `${page_url}#${encodeURIComponent(long_message)}`;
    expect_equal(`a pasted message of ${name}: its length, whether the whole text is shown, its status, its link, `
      + 'the fragment, and whether the page says that it is too long for a link',
    [shown.message.length, shown.text === `${Array(count).fill('hello world').join(' ')}\n`, shown.status,
      link, fragment, said.startsWith('This message is too long for a link: its address would take '
        + `${address.length.toLocaleString('en-US')} bytes`)],
    [long_message.length, true, '0', linked ? address : null, '', !linked]);
  }
  // What the box holds and shows after each paste, at the longest message and one character past it.
  const longest_rows = [
    ['the longest message', '. '.repeat(longest_message / 2), true],
    ['one character more', `_${'. '.repeat(longest_message / 2)}`, false],
  ];
  await put_in_box(hello);
  await shown_after(++decoded);
  for (const [name, pasted, taken] of longest_rows) {
    const expected_text = await evaluate(`demorse([${JSON.stringify(pasted.slice(-longest_message))}])
      .then(({ out }) => new TextDecoder().decode(out))`);
    await put_in_box(pasted);
    if (taken) {
      ++decoded;
    }
    await evaluate('new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))');
    const shown = await shown_after(decoded);
    const said = `The page left out what was put in the box: with it, the box would hold ${
      pasted.length.toLocaleString('en-US')} characters, more than the 1,048,576 (1 MiB) that the page decodes.`;
    expect_equal(`a paste of ${name}: the box's length, its text, what the page says, what describes the box`,
      [shown.message.length, shown.text, shown.refused, shown.described_by],
      [taken ? pasted.length : longest_message, expected_text, taken ? null : said, taken ? 'notes' : 'refused notes']);
  }
  // A message past it that the address brings is not decoded, and said so.
  await evaluate(`location.hash = '${'.'.repeat(longest_message + 1)}'`);
  expect_equal('a fragment of one character more than the longest message', await shown_after(++decoded),
    { message: '.'.repeat(longest_message + 1), text: '', status: 'none', problem: null, notes: [],
      refused: 'The box holds 1,048,577 characters, more than the 1,048,576 (1 MiB) that the page decodes, so it '
        + 'decoded none of them: shorten the message.', described_by: 'refused',
      fragment: `#${'.'.repeat(longest_message + 1)}` });

  // A write to standard output that fails as on a full device: the error line on standard error,
  // through fd_write, and the status through proc_exit, as the module gives them under node:wasi
  // on /dev/full.
  const full_device = openSync('/dev/full', 'w');
  const run_module = join(dirname(fileURLToPath(import.meta.url)), '../tests/wasi/run.mjs');
  const on_full_device = spawnSync(process.execPath, ['--no-warnings', run_module, module_path, '. . .'],
    { stdio: ['ignore', full_device, 'pipe'], encoding: 'utf8' });
  closeSync(full_device);
  expect_equal('a failed write', await evaluate(`demorse(['. . .'], [1])
    .then(({ out, err, status }) =>
      ({ out: new TextDecoder().decode(out), err: new TextDecoder().decode(err), status }))`),
  { out: '', err: on_full_device.stderr, status: on_full_device.status });
  const covered = ['args_get', 'args_sizes_get', 'fd_write', 'proc_exit'];
  const imports = await evaluate(`demorse_module.then((module) => WebAssembly.Module.imports(module)
    .map(({ module: from, name }) => from + '.' + name))`);
  for (const name of imports) {
    if (!covered.map((function_name) => `wasi_snapshot_preview1.${function_name}`).includes(name)) {
      failures.push(`the module imports ${name}, which no case here covers`);
    }
  }

  // Messages written as Morse code is often written elsewhere, typed or brought by the address:
  // each decodes as on the command line, and the page's notes beside the text say what it did,
  // naming what they show in code; a message in this notation gets none. The box is described by
  // what is shown beside it.
  const all_codes = rules.rows.map(([code]) => code);
  const note_rows = [
    ['... --- ...', 'ee\n', [['dash', '-', '_'], ['together', '...', '. . .']]],
    ['...   ___   ...', 'ete\n', [['together', '...', '. . .']]],
    ['_._ ._', 'te\n', [['together', '_._', '_ . _']]],
    ['-', '\n', [['dash', '-', '_']]],
    ['. _ -', 'a\n', [['dash', '-', '_']]],
    ['\u2022\u2022\u2022 \u2212\u2212\u2212 \u00b7 \u2013 \u2014', '\n',
      [['dash', '\u2212', '\u2013', '\u2014', '_'], ['dot', '\u2022', '\u00b7', '.']]],
    ['. . .\u2026', 's\n', [['dot', '\u2026', '.']]],
    ['. . . / . . .', 'ss\n', [['divider', '/']]],
    ['. . .   |   . . .', 'ss\n', [['divider', '|']]],
    ['hello world', '\n', [['letters', '. . .']]],
    ['SOS', '\n', [['letters', '. . .']]],
    ['. . .   _ _ _   . . .\n_ _ _', 'sosm\n', [['line']]],
    ['. . .   _ _ _   . . .\n', 'sos\n', []],
    ['. . .\t_ _ _', 'sm\n', [['blank']]],
    ['. . .\u00a0  _ _ _', 'so\n', [['blank']]],
    ['. _  . _', 'at\n', [['gap']]],
    ['. . .           . . .', 's  s\n', [['gap']]],
    ['. _ . _ .', 're\n', [['unknown', '. _ . _ .']]],
    ['. . _ _ . .   . _ . _ . _', 'uira\n', [['unknown', '. . _ _ . .', '. _ . _ . _']]],
    ['. . .   ?   _ _ _', 'so\n', [['other', '?', '.', '_']]],
    ['. . .   \u{1f600}', 's\n', [['other', '\u{1f600}', '.', '_']]],
    ['hello, world - ...', 'e\n', [['letters', '. . .'], ['dash', '-', '_'], ['together', '...', '. . .'],
      ['other', ',', '.', '_']]],
    ['. . .   _ _ _   . . .', 'sos\n', []],
    [hello, 'hello world\n', []],
    [all_codes.join('   '), `${shown_texts.join('')}\n`, []],
    [all_codes.join('       '), `${shown_texts.join(' ')}\n`, []],
    ['    . . .   ', ' s\n', []],
    ['', '\n', []],
  ];
  for (const [typed_message, text, notes] of note_rows) {
    await evaluate(`document.getElementById('message').select()`);
    await tab(typed_message === '' ? 'Input.dispatchKeyEvent' : 'Input.insertText',
      typed_message === '' ? { type: 'keyDown', ...backspace } : { text: typed_message });
    // A line break is inserted as an input of its own, between those of the text around it.
    decoded = await evaluate('latest');
    const shown = await shown_after(decoded);
    expect_equal(`the notes with ${JSON.stringify(typed_message)} in the box`,
      [shown.message, shown.text, shown.problem, shown.notes, shown.described_by],
      [typed_message, text, null, notes, notes.length > 0 ? 'notes' : null]);
  }
  // A NUL, which the address's %00 brings, ends the message: the text is what stands before it,
  // and the notes are of that part alone.
  const nul_rows = [
    ['.%20.%20.%00%20%20%20_%20_%20_', '. . .\0   _ _ _', 's\n', [['nul', '%00']]],
    ['%00.', '\0.', '\n', [['nul', '%00']]],
    ['.%00-hello', '.\0-hello', 'e\n', [['nul', '%00']]],
  ];
  for (const [fragment, in_box, text, notes] of nul_rows) {
    await evaluate(`location.hash = ${JSON.stringify(fragment)}`);
    const shown = await shown_after(++decoded);
    expect_equal(`the notes with the fragment #${fragment}`, [shown.message, shown.text, shown.notes],
      [in_box, text, notes]);
  }
  // Each note in a sentence of its own, beside the text and not in its place.
  const sentences = await evaluate(`(async () => {
    document.getElementById('message').value = 'hello - ....   /   . _ . _ .\\t\\n.  .\\u00b7?';
    await show();
    const sentences = [...document.querySelectorAll('#notes li')].map((note) => [note.dataset.note,
      /^[A-Z].*\\.$/s.test(note.textContent), note.closest('output') === null]);
    document.getElementById('message').value = '';
    await show();
    return sentences;
  })()`);
  decoded += 2;
  expect_equal('a sentence for each note', sentences, ['letters', 'dash', 'dot', 'together', 'divider', 'line',
    'blank', 'gap', 'unknown', 'other'].map((name) => [name, true, true]));

  // What the page shows, and whether it offers the rewrite, once it has decoded what the box
  // holds and the box's value `is` what is given (true) or `is` not (false), or what it shows
  // after 5 s: the box's value and the page's count of decodings tell it.
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const shown_once = async (in_box, is = true) => {
    const shown_and_offered = `Object.assign(${shown_now}, { offered: !document.getElementById('rewrite').hidden })`;
    for (let tries = 0; tries < 500; ++tries) {
      const shown = await evaluate(`document.body.dataset.decoded === String(latest)
        && (document.getElementById('message').value === ${JSON.stringify(in_box)}) === ${is} && ${shown_and_offered}`);
      if (shown) {
        return shown;
      }
      await sleep(10);
    }
    return evaluate(shown_and_offered);
  };
  const paste = async (text) => {
    await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
    await tab('Input.insertText', { text });
    return shown_once(text);
  };
  const undo_key = { key: 'z', code: 'KeyZ', windowsVirtualKeyCode: 90, modifiers: 2 };
  const undo = async (from) => {
    await tab('Input.dispatchKeyEvent', { type: 'keyDown', ...undo_key });
    await tab('Input.dispatchKeyEvent', { type: 'keyUp', ...undo_key });
    return shown_once(from, false);
  };
  const as_seen = ({ message: in_box, text, problem, notes, offered }) =>
    ({ message: in_box, text, problem, notes, offered });

  // A message pasted in a notation that people write Morse code in, the button that the page then
  // offers clicked once: the box holds the message in this notation, whose text is the module's,
  // with the notes on it, and offers no rewrite of it. An undo in the box (Ctrl+Z) brings back what
  // was pasted, as the module decodes it, and the offer.
  const rewrite_rows = [
    ['hyphens and slashes', '- .... .. ... / .. ... / .- / - . ... -',
      '_   . . . .   . .   . . .       . .   . . .       . _       _   .   . . .   _', 'this is a test\n', []],
    ['one space between codes and a bar between words', '.... . .-.. .-.. --- | .-- --- .-. .-.. -..', hello,
      'hello world\n', []],
    ['symbols side by side, three spaces between letters and seven between words',
      '....   .   .-..   .-..   ---       .--   ---   .-.   .-..   -..', hello, 'hello world\n', []],
    ['one space between codes and two between words', '... ---  ...', '. . .   _ _ _       . . .', 'so s\n', []],
    ['a line break between words', '.... ..\n- .... . .-. .', '. . . .   . .       _   . . . .   .   . _ .   .',
      'hi there\n', []],
    ['a line break and a slash between words', '.. ...\n/ -', '. .   . . .       _', 'is t\n', []],
    ['Unicode minus and middle dot', '\u00b7\u00b7\u00b7 \u2212\u2212\u2212 \u00b7\u00b7\u00b7',
      '. . .   _ _ _   . . .', 'sos\n', []],
    ['en and em dashes and bullets, a code\'s symbols one space apart', '\u2022 \u2013   \u2014 \u2022 \u2022 \u2022',
      '. _   _ . . .', 'ab\n', []],
    ['hyphens, a code\'s symbols one space apart', '- . -   . -       - -', '_ . _   . _       _ _', 'ka m\n', []],
    ['an ellipsis for three dots', '\u2026 ---', '. . .   _ _ _', 'so\n', []],
    ['letters and signs beside the codes', 'sos: ... --- ...', 'sos:   . . .   _ _ _   . . .', 'sos\n',
      [['letters', '. . .'], ['other', ':', '.', '_']]],
    ['no space at all', '...---...', '. . . _ _ _ . . .', '3s\n',
      [['unsplit', '...---...'], ['unknown', '. . . _ _ _ . . .']]],
    ['codes it can part and a run it cannot', '- .... .. ... / ...---... / .-.-.-.-.-.-',
      '_   . . . .   . .   . . .       . . . _ _ _ . . .       . _ . _ . _ . _ . _ . _', 'this 3s rrr\n',
      [['unsplit', '...---...', '.-.-.-.-.\u2026'], ['unknown', '. . . _ _ _ . . .', '. _ . _ . _ . _ . \u2026']]],
  ];
  for (const [name, pasted, rewritten, text, notes] of rewrite_rows) {
    const before = await paste(pasted);
    await evaluate(`document.getElementById('rewrite').click()`);
    const after = await shown_once(pasted, false);
    const focused = await evaluate('document.activeElement.id');
    const undone = await undo(after.message);
    expect_equal(`the rewrite of ${name}: offered, rewritten in one click, the box focused, and undone`,
      [before.offered, as_seen(after), focused, as_seen(undone)],
      [true, { message: rewritten, text, problem: null, notes: [['rewritten'], ...notes], offered: false }, 'message',
        { ...as_seen(before), offered: true }]);
  }

  // A message in this notation is offered no rewrite, nor one without a dot or a dash, nor one whose
  // only notes are on its gaps or its letters.
  const unoffered = [];
  for (const in_box of [hello, '    . . .   ', '. . .           . . .', '. . .\t_ _ _', 'hello world', '/ | /', '']) {
    if ((await paste(in_box)).offered) {
      unoffered.push(in_box);
    }
  }
  expect_equal('the messages offered a rewrite that they do not need', unoffered, []);

  // The example, after a pasted message, is undone as the rewrite is.
  const pasted = '. . .   _ _ _   . . .';
  const before_example = await paste(pasted);
  await evaluate(`document.getElementById('example').click()`);
  const example = await shown_once(pasted, false);
  expect_equal('the example, and an undo after it', [example.text, as_seen(await undo(hello))],
    ['hello world\n', as_seen(before_example)]);

  // A code that the table lacks, however long, is quoted in a few symbols, and the rewrite's runs too.
  const long_code = await paste(Array(10_000).fill('._').join(''));
  await evaluate(`document.getElementById('rewrite').click()`);
  const long_rewritten = await shown_once(long_code.message, false);
  expect_equal('a code of 20,000 symbols, run together and rewritten: the message, the notes and what they quote',
    [long_code.notes, long_rewritten.message === Array(10_000).fill('. _').join(' '), long_rewritten.notes,
      await evaluate(`document.getElementById('notes').scrollWidth <= document.getElementById('notes').clientWidth`)],
    [[['together', '._._.', '. _ . _ .']], true,
      [['rewritten'], ['unsplit', '._._._._.\u2026'], ['unknown', '. _ . _ . _ . _ . \u2026']], true]);

  // How it was read: closed, and nothing in it, until it is opened; then, as the box changes, each
  // part of the message in order, its bytes as shown and the text it gave, or why it was passed
  // over; and nothing again once closed.
  const reading_now = `[...document.querySelectorAll('#read li')].map((item) =>
    [item.dataset.read, ...[...item.children].map((child) => child.textContent)])`;
  await paste(pasted);
  const closed = await evaluate(`[document.getElementById('reading').open, ${reading_now}]`);
  await evaluate(`document.querySelector('#reading summary').click()`);
  let opened = [];
  for (let tries = 0; tries < 500 && opened.length === 0; ++tries) {
    await sleep(10);
    opened = await evaluate(reading_now);
  }
  expect_equal('how it was read, closed and then opened', [closed, opened],
    [[false, []], [['code', '. . .', 's'], ['gap', '   ', 'gap'], ['code', '_ _ _', 'o'], ['gap', '   ', 'gap'],
      ['code', '. . .', 's']]]);
  const reading_rows = [
    ['. _ . _ .', [['code', '. _ .', 'r'], ['rest', ' _ ', 'rest of code'], ['code', '.', 'e']]],
    ['. _  . _',
      [['code', '. _', 'a'], ['swallowed', '  .', 'swallowed'], ['none', ' ', 'no code'], ['code', '_', 't']]],
    ['_ _ _ . _ _', [['code', '_ _ _', 'o'], ['rest', ' . ', 'rest of code'], ['code', '_ _', 'm']]],
    ['.       .', [['code', '.', 'e'], ['gap', '   ', 'gap'], ['code', '    ', ' '], ['code', '.', 'e']]],
    ['x\u00e9\t    _ ',
      [['none', 'x\u00e9\u2409', 'no code'], ['code', '    ', ' '], ['code', '_', 't'], ['gap', ' ', 'gap']]],
    ['.ab\u20ac.', [['code', '.', 'e'], ['swallowed', 'ab\u20ac', 'swallowed'], ['code', '.', 'e']]],
    ['. . .\u00a0\u2028 x',
      [['code', '. . .', 's'], ['swallowed', '[U+A0][U+2028]', 'swallowed'], ['none', ' x', 'no code']]],
    [`${'x'.repeat(10_000)} .`, [['none', `${'x'.repeat(12)}\u2026`, 'no code'], ['code', '.', 'e']]],
  ];
  for (const [in_box, parts] of reading_rows) {
    await paste(in_box);
    expect_equal(`how ${JSON.stringify(in_box.slice(0, 20))} was read`,
      await evaluate(`[${reading_now}, document.getElementById('read-more').hidden]`), [parts, true]);
  }
  // A long message shows its first thousand parts, and says so.
  const long_reading = await paste(Array(200).fill(hello).join('       '));
  expect_equal('how a long message was read: its text, the parts shown, and the words that there are more',
    [long_reading.text.length, await evaluate(`[document.querySelectorAll('#read li').length,
      document.getElementById('read-more').hidden]`)], [200 * 12, [1000, false]]);

  // The reading held to the module, on each case of the suite that the box can hold and on random
  // messages of dots, dashes and spaces: its parts cover the message's bytes in order, up to the
  // end; the texts of its codes, joined, are the module's text; each code alone decodes to its
  // text; and each part shows its bytes, where they are few and all visible.
  let seed = 41;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
  const random_messages = Array.from({ length: 600 }, () =>
    Array.from({ length: Math.floor(random() * 40) }, () => '._ '[Math.floor(random() * 3)]).join(''));
  const case_messages = cases.flatMap(({ args }) => {
    try {
      return args.length === 1 ? [new TextDecoder('utf-8', { fatal: true }).decode(new Uint8Array(args[0]))] : [];
    } catch {
      return [];
    }
  });
  const held = await evaluate(`(async () => {
    const decoded = async (bytes) => new TextDecoder().decode((await demorse([bytes])).out);
    const alone = new Map();
    const wrong = [];
    for (const value of ${JSON.stringify([...case_messages, '. . .\0   _ _ _', '\0.', ...random_messages])}) {
      show_reading(value);
      const bytes = new TextEncoder().encode(value);
      const texts = [];
      let at = 0;
      for (const item of document.querySelectorAll('#read li')) {
        const [from, to] = [Number(item.dataset.from), Number(item.dataset.to)];
        const [shown_bytes, gave] = item.children;
        const own = new TextDecoder().decode(bytes.subarray(from, to));
        if (from !== at || to <= from || (/^[._ ]{1,12}$/.test(own) && shown_bytes.textContent !== own)) {
          wrong.push([value, 'a part out of place or not showing its bytes', from, to, shown_bytes.textContent]);
        }
        at = to;
        if (item.dataset.read === 'code') {
          texts.push(gave.textContent);
          if (!alone.has(own)) {
            alone.set(own, await decoded(bytes.subarray(from, to)));
          }
          if (alone.get(own) !== gave.textContent + '\\n') {
            wrong.push([value, 'a code that does not decode alone to its text', own, gave.textContent]);
          }
        }
      }
      const text = await decoded(bytes);
      if (at !== bytes.length || texts.join('') + '\\n' !== text) {
        wrong.push([value, 'parts to byte ' + at + ' of ' + bytes.length, texts.join(''), text]);
      }
    }
    return wrong;
  })()`);
  expect_equal(`how ${case_messages.length} cases and ${random_messages.length} random messages were read`, held, []);
  await evaluate(`document.querySelector('#reading summary').click()`);
  await sleep(100);
  expect_equal('how it was read, closed again',
    await evaluate(`[document.getElementById('reading').open, ${reading_now},
      document.getElementById('read-more').hidden]`),
    [false, [], true]);
  decoded = await evaluate('latest');

  // What went wrong, in the place of the error line: the module's own line, or words where it
  // exits with a status and says nothing, or where it does not end at all.
  const outcome_rows = [
    ['a failed write', `demorse(['. . .'], [1])`, String(on_full_device.status),
      `The decoder failed, and said why: ${on_full_device.stderr.trimEnd()}`],
    ['a status and no error line', `demorse(['. . .'], [1, 2])`, '1',
      'The decoder stopped with an error and said nothing about why, so the text above may be incomplete.'],
    ['a trap', `({ error: new WebAssembly.RuntimeError('unreachable') })`, 'none',
      'The decoder crashed (unreachable), so the text above may be incomplete.'],
    ['a module the page cannot run',
      `({ error: new Error('the page has no wasi_snapshot_preview1.fd_read for the module') })`,
      'none', 'This browser could not run the decoder (the page has no wasi_snapshot_preview1.fd_read for the '
      + 'module).'],
    ['a run that ends well', `demorse(['. . .'])`, '0', null],
  ];
  for (const [name, outcome, status, problem] of outcome_rows) {
    const shown = await evaluate(`(async () => { show_outcome(await ${outcome}); return ${shown_now}; })()`);
    expect_equal(`what the page says of ${name}`, [shown.status, shown.problem, shown.described_by],
      [status, problem, problem === null ? null : 'problem']);
  }

  // A run that throws, as a trap does, through the box: the page's own function stood in for by
  // one that throws so, for one run.
  await evaluate(`const page_demorse = demorse;
    demorse = async () => { demorse = page_demorse; throw new WebAssembly.RuntimeError('unreachable'); }`);
  await evaluate(`document.getElementById('message').focus(), document.getElementById('message').select()`);
  await tab('Input.insertText', { text: '. . .' });
  expect_equal('a trap through the box', { ...await shown_after(++decoded), fragment: await fragment_after_pause() },
    { message: '. . .', text: '', status: 'none', problem: 'The decoder crashed (unreachable), so the text above may '
      + 'be incomplete.', notes: [], refused: null, described_by: 'problem', fragment: '' });

  // The fragment decoded escape by escape: a malformed escape, or one that starts no UTF-8
  // character, stays as typed and the rest is decoded.
  const fragment_rows = [
    ['.%20.%ZZ', '. .%ZZ'],
    ['.%20.%', '. .%'],
    ['.%2', '.%2'],
    ['%FF%20.', '%FF .'],
    ['%C3%A9%C3', '\u00e9%C3'],
    ['%C3%41', '%C3A'],
    ['%C0%AE%20.', '%C0%AE .'],
    ['%ED%A0%80%20.', '%ED%A0%80 .'],
    ['%F0%9F%98%80%ZZ', '\u{1f600}%ZZ'],
    ['%25%20.', '% .'],
  ];
  for (const [fragment, expected] of fragment_rows) {
    await evaluate(`location.hash = ${JSON.stringify(fragment)}`);
    const shown = await shown_after(++decoded);
    expect_equal(`the fragment #${fragment}`, shown.message, expected);
  }

  // One live region, the decoded text under its label, as the browser's accessibility tree has
  // it while notes and a failure are shown too: neither they nor the exit status is announced
  // at each key.
  await evaluate(`document.getElementById('message').select()`);
  await tab('Input.insertText', { text: '... --- ...' });
  await shown_after(++decoded);
  await evaluate(`demorse(['... --- ...'], [1, 2]).then(show_outcome)`);
  await tab('Accessibility.enable');
  const { nodes } = await tab('Accessibility.getFullAXTree');
  const live = nodes.filter(({ properties = [] }) =>
    properties.some(({ name, value }) => name === 'live' && value.value !== 'off'));
  expect_equal('the live regions', live.map(({ role, name }) => [role.value, name?.value]),
    [['status', 'Decoded text']]);

  // As one reads it: on a phone 320 px wide, nothing wider than the screen, and on a desktop; a
  // message decoded, one with notes, one with a hyphen whose decoding went wrong, one whose link is
  // shown, and, with how it was read open, one offered the rewrite and the same rewritten.
  mkdirSync(screenshots, { recursive: true });
  const open_reading = `document.getElementById('reading').open = true`;
  const rewritten_state = `${open_reading}, document.getElementById('rewrite').click()`;
  const states = [['', hello, null], ['-notes', 'hello - ...   /   . _ . _ .', null],
    ['-problem', '... --- ...', `demorse(['... --- ...'], [1, 2]).then(show_outcome)`],
    ['-link', hello, 'link_made()'],
    ['-rewrite', '- .... .. ... / .. ... / ...---...', null, open_reading],
    ['-rewritten', '- .... .. ... / .. ... / ...---...', null, rewritten_state]];
  for (const [state, state_message, outcome, then = null] of states) {
    await evaluate(`document.getElementById('message').select()`);
    await tab('Input.insertText', { text: state_message });
    await shown_after(++decoded);
    if (outcome === 'link_made()') {
      await link_made();
    } else if (outcome !== null) {
      await evaluate(outcome);
    }
    if (then !== null) {
      decoded = await evaluate(`${then}, latest`);
      await shown_after(decoded);
      await sleep(100);
    }
    for (const [width, height, mobile] of [[320, 900, true], [1280, 900, false]]) {
      for (const scheme of ['light', 'dark']) {
        await tab('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
        await tab('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: scheme }] });
        const wide = await evaluate('document.documentElement.scrollWidth');
        if (wide > width) {
          failures.push(`the page is ${wide} px wide on a screen ${width} px wide`);
        }
        const { data } = await tab('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
        writeFileSync(join(screenshots, `page-${width}-${scheme}${state}.png`), Buffer.from(data, 'base64'));
      }
    }
  }

  // The policy names the page's one script and its one style by their hashes, and nothing else
  // inline may run: neither 'unsafe-inline' nor a style or handler attribute in the page as made.
  const policy = await evaluate(`({
    csp: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    scripts: document.scripts.length, styles: document.querySelectorAll('style').length,
    attributes: [...document.querySelectorAll('*')].flatMap((element) => [...element.attributes])
      .map(({ name }) => name).filter((name) => name === 'style' || name.startsWith('on')) })`);
  const hash = String.raw`'sha256-[A-Za-z0-9+/]{43}='`;
  expect_equal('the policy, the scripts, the styles and the inline attributes of the page',
    [/'unsafe-(inline|hashes)'/.test(policy.csp),
      new RegExp(String.raw`;\s+script-src ${hash} 'wasm-unsafe-eval';\s+style-src ${hash};`).test(policy.csp),
      policy.scripts, policy.styles, policy.attributes],
    [false, true, 1, 1, []]);

  // What the policy refuses: a form's submission, a base address, and a script, a handler, a style
  // and a style attribute put into the page. Each is a violation of its directive and has no
  // effect (a form's would be to leave the page); the page stays where it is, with its own address
  // as its base.
  const refused_rows = [
    ['form-action', `const form = document.createElement('form');
      form.action = 'https://example.invalid/'; document.body.append(form); form.submit();`, 'false', 'form.remove()'],
    ['base-uri', `const base = document.createElement('base');
      base.href = 'https://example.invalid/'; document.head.append(base);`,
    `document.baseURI.startsWith('https://example.invalid')`, 'base.remove()'],
    ['script-src-elem', `const script = document.createElement('script');
      script.textContent = 'window.injected = true;'; document.body.append(script);`,
    `'injected' in window`, 'script.remove()'],
    ['script-src-attr', `const image = document.createElement('img');
      image.setAttribute('onerror', 'window.injected = true;'); document.body.append(image);
      image.dispatchEvent(new Event('error'));`, `'injected' in window`, 'image.remove()'],
    ['style-src-elem', `const style = document.createElement('style');
      style.textContent = 'body { outline: 9px solid red; }'; document.head.append(style);`,
    `getComputedStyle(document.body).outlineWidth === '9px'`, 'style.remove()'],
    ['style-src-attr', `document.body.setAttribute('style', 'outline: 9px solid red;');`,
      `getComputedStyle(document.body).outlineWidth === '9px'`, `document.body.removeAttribute('style')`],
  ];
  const errors_before_refusals = page_errors.length;
  for (const [directive, inject, took_effect, undo] of refused_rows) {
    const seen = await evaluate(`(async () => {
      delete window.injected;
      const violated = new Promise((resolve) => {
        document.addEventListener('securitypolicyviolation', (event) => resolve(event.effectiveDirective),
          { once: true });
        setTimeout(() => resolve('none'), 2000);
      });
      ${inject}
      const directive = await violated;
      const took_effect = ${took_effect};
      ${undo};
      return [directive, took_effect, document.baseURI.replace(/#.*/, ''), location.href.replace(/#.*/, '')];
    })()`);
    expect_equal(`the policy's ${directive}`, seen, [directive, false, page_url, page_url]);
  }
  // The browser logs each of these refusals as an error, which is not the page's.
  const refusal =
    /violates the following Content Security Policy directive:? ["'](form-action|base-uri|script-src|style-src) /;
  page_errors.splice(errors_before_refusals, Infinity,
    ...page_errors.slice(errors_before_refusals).filter((error) => !refusal.test(error)));

  // Served over HTTP as well as opened from disk, the page runs and is styled. No host name
  // resolves here, so the browser's interception of the request answers as a server would.
  await tab('Fetch.enable', { patterns: [{ urlPattern: `${served_url}*` }] });
  const served_load = new Promise((resolve) => { loaded = resolve; });
  await tab('Page.navigate', { url: `${served_url}#${encodeURIComponent(hello)}` });
  await served_load;
  const served_code_font = await evaluate(`getComputedStyle(document.querySelector('#rules tr + tr td')).fontFamily`);
  expect_equal('served: the text and the first code of the table, in its fixed font',
    [(await shown_after(1)).text, served_code_font.startsWith('ui-monospace')], ['hello world\n', true]);

  const page_files = [page_url, served_url];
  const left = requests.filter((url) => !page_files.includes(url.replace(/#.*/, '')));
  if (left.length > 0) {
    failures.push(`requests that left the page: ${left.join(' ')}`);
  }
  if (page_errors.length > 0) {
    failures.push(`the page reported: ${page_errors.join('; ')}`);
  }
  console.log(`${cases.length} cases of the suite, the fragment, typed text, failures, the notes, the rewrite, `
    + 'how a message was read, the live region; '
    + `requests: ${requests.length}, none but the page's own (${left.length} others); screenshots in ${screenshots}`);
} catch (error) {
  failures.push(`${error.stack}\n${said()}`);
} finally {
  await close_browser();
  await profile_checked;
  clearTimeout(timeout);
}
report();
process.exitCode = failures.length > 0 ? 1 : 0;
