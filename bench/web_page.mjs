// node bench/web_page.mjs SELFDOC [RUNS] [--terminal TERMINAL.md] [DOCUMENT...]
// The page in headless chromium, on the guide selfdoc carries and on each
// DOCUMENT (make bench passes the terminal benchmark's own; without any, texts
// of 742, 6000 and 65535 lines): the page's weight without the document,
// navigation to the first screen, key to frame, and the main thread's work
// while idle, beside the terminal viewer's figures from TERMINAL.md on the
// same documents. Prints a Markdown section for bench/RESULTS.md.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, pageUrl } from '../tests/web/page_driver.mjs';

const args = process.argv.slice(2);
const selfdoc = args.shift();
const RUNS = /^\d+$/.test(args[0] || '') ? Number(args.shift()) : 10;
let terminalTable = '';
if (args[0] === '--terminal') {
  args.shift();
  terminalTable = fs.readFileSync(args.shift(), 'utf8');
}
const KEYS = 100;
const IDLE_SECONDS = 5;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'selfdoc-web-bench-'));
const source = path.dirname(path.dirname(new URL(import.meta.url).pathname));

function textOf(lines) {
  const words = 'the page shows a document of many lines and every line is a little different'.split(' ');
  return Array.from({ length: lines }, (_, i) => `${i + 1}: ${words.slice(0, 4 + (i % 10)).join(' ')}`).join('\n') + '\n';
}

function makePage(name, textFile) {
  const page = path.join(work, `${name}.html`);
  execFileSync(selfdoc, ['build', textFile, '--html', '-o', page]);
  return page;
}

const documents = [{ name: 'guide', page: makePage('guide', path.join(source, 'app/demo.md')) }];
for (const file of args) {
  const page = path.join(work, `${path.basename(file)}.html`);
  execFileSync(selfdoc, ['html', file, '-o', page]);
  // Named as make bench names them: manual-742 is "742 lines".
  const count = /(\d+)$/.exec(path.basename(file));
  documents.push({ name: count ? `${count[1]} lines` : path.basename(file), page });
}
if (args.length === 0) {
  for (const lines of [742, 6000, 65535]) {
    const text = path.join(work, `lines-${lines}.txt`);
    fs.writeFileSync(text, textOf(lines));
    documents.push({ name: `${lines} lines`, page: makePage(`lines-${lines}`, text) });
  }
}

// The terminal viewer's figure for a document, from make bench's table.
function terminalFigure(name, figure) {
  const row = terminalTable.split('\n').find((line) => line.startsWith(`| ${name} | ${figure} |`));
  return row ? row.split('|')[3].trim() : '—';
}

// The page's own bytes: all of it but the document image's base64.
function weight(page) {
  const html = fs.readFileSync(page, 'utf8');
  const image = /id="document-image"[^>]*>([^<]*)</.exec(html)[1];
  const part = (id) => (new RegExp(`id="${id}"[^>]*>([^<]*)<`).exec(html) || ['', ''])[1].length;
  const script = /<script>([\s\S]*?)<\/script>/.exec(html)[1].length;
  const style = /<style>([\s\S]*?)<\/style>/.exec(html)[1].length;
  return {
    total: Buffer.byteLength(html) - image.length,
    module: part('viewer-module'), tables: Buffer.byteLength(part('machine-tables') ? /id="machine-tables">([^<]*)</.exec(html)[1] : ''),
    script, style, pageBytes: Buffer.byteLength(html),
  };
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const p99 = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * 0.99))]; };

// Navigation to the first screen: from the start of the navigation to the
// moment the page has drawn it and waits for a key, and to the next frame.
async function firstScreen(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      if (document.body && document.body.dataset.viewer === 'waiting') {
        window.selfdocFirstScreen = performance.now();
        requestAnimationFrame(() => { window.selfdocFirstFrame = performance.now(); });
        observer.disconnect();
      }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-viewer'] });
  });
  await page.goto(url);
  await page.waitForFunction(() => window.selfdocFirstFrame !== undefined, { polling: 'raf' });
  const times = await page.evaluate(() => ({ drawn: window.selfdocFirstScreen, frame: window.selfdocFirstFrame }));
  await context.close();
  return times;
}

// The page in a fresh browser context, once it has drawn the first screen
// and waits for a key.
async function waitingPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.viewer === 'waiting');
  return { context, page };
}

// Key to frame: from the key event's time stamp to the screen's rows changed,
// and whether that happened before the next animation frame began.
async function keyToFrame(browser, url) {
  const { context, page } = await waitingPage(browser, url);
  await page.evaluate(() => {
    window.selfdocKeys = [];
    let pending = null;
    window.addEventListener('keydown', (e) => {
      pending = { key: e.timeStamp, drawn: null, frame: null };
      const record = pending;
      // The frame's rendering steps begin with its callbacks: what changed
      // before this one runs is in that frame.
      requestAnimationFrame(() => { record.frame = performance.now(); window.selfdocKeys.push(record); });
    }, true);
    new MutationObserver(() => { if (pending && pending.drawn === null) pending.drawn = performance.now(); })
      .observe(document.getElementById('screen'), { childList: true, subtree: true, characterData: true });
  });
  for (let i = 0; i < KEYS; ++i) {
    await page.keyboard.press(i % 2 === 0 ? 'PageDown' : 'PageUp');
    await page.waitForFunction((n) => window.selfdocKeys.length > n, { polling: 'raf' }, i);
  }
  const keys = await page.evaluate(() => window.selfdocKeys);
  await context.close();
  return keys;
}

// The main thread's work while the page waits for a key.
async function idleWork(browser, url) {
  const { context, page } = await waitingPage(browser, url);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await new Promise((r) => setTimeout(r, 500));
  const before = await metrics();
  await new Promise((r) => setTimeout(r, IDLE_SECONDS * 1000));
  const after = await metrics();
  await context.close();
  return {
    task: (after.TaskDuration - before.TaskDuration) * 1000,
    script: (after.ScriptDuration - before.ScriptDuration) * 1000,
    layouts: after.LayoutCount - before.LayoutCount,
    styles: after.RecalcStyleCount - before.RecalcStyleCount,
  };
}

const browser = await launchBrowser();
const rows = [];
try {
  for (const doc of documents) {
    const url = pageUrl(doc.page);
    const w = weight(doc.page);
    const starts = [];
    for (let i = 0; i < RUNS; ++i) starts.push(await firstScreen(browser, url));
    const keys = await keyToFrame(browser, url);
    const idle = await idleWork(browser, url);
    rows.push({ doc, w, starts, keys, idle });
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}

const ms = (x) => x.toFixed(x < 10 ? 2 : 1);
const kb = (bytes) => (bytes / 1024).toFixed(1);
const version = execFileSync('chromium', ['--version'], { encoding: 'utf8' }).trim();
const out = [];
out.push(`From \`bench/web_page.mjs\` on ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC: ${version}, headless, ` +
  `${os.cpus().length} CPUs; ${RUNS} navigations and ${KEYS} keys (PgDn and PgUp in turn) on each document.`);
out.push('');
out.push('| document | page | of it the document | page without it (goal 64 KB) | navigation to first screen, median / max ms (goal 50) | to the frame after it, median ms | terminal: start to first frame, median ms | key to rows drawn, median / p99 ms | terminal: key to frame, median ms | keys drawn before the next frame (goal all) | main thread while idle 5 s: task ms, script ms, layouts (goal none) |');
out.push('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
for (const { doc, w, starts, keys, idle } of rows) {
  const drawn = keys.map((k) => k.drawn - k.key);
  const inFrame = keys.filter((k) => k.drawn !== null && k.drawn <= k.frame).length;
  out.push(`| ${doc.name} | ${kb(w.pageBytes)} KB | ${kb(w.pageBytes - w.total)} KB | ${kb(w.total)} KB | ` +
    `${ms(median(starts.map((s) => s.drawn)))} / ${ms(Math.max(...starts.map((s) => s.drawn)))} | ${ms(median(starts.map((s) => s.frame)))} | ` +
    `${terminalFigure(doc.name, 'start to first frame, median ms')} | ` +
    `${ms(median(drawn))} / ${ms(p99(drawn))} | ${terminalFigure(doc.name, 'key to frame, median ms')} | ` +
    `${inFrame} of ${keys.length} | ${ms(idle.task)}, ${ms(idle.script)}, ${idle.layouts} |`);
}
const w = rows[0].w;
out.push('');
out.push(`The page without the document: ${kb(w.total)} KB, of which the viewer module ${kb(w.module)} KB (base64 of ` +
  `${kb(w.module * 3 / 4)} KB of WebAssembly), the script ${kb(w.script)} KB, the style ${kb(w.style)} KB, the key and glyph tables ${kb(w.tables)} KB, the markup the rest.`);
out.push('');
out.push('How: navigation is timed in the page from its time origin to the moment it has drawn the first screen and waits for a key ' +
  '(the body\'s data-viewer turns to "waiting"), and to the animation frame after it; each navigation in a fresh browser context. ' +
  'A key is timed from its event\'s time stamp to the first change of the screen\'s rows (the viewer draws the whole page in ' +
  'the key\'s own task), and counted as in its frame when that change came before the next animation frame\'s callbacks ran (which begin its rendering steps). ' +
  'Idle work is the renderer main thread\'s task, script, layout and style time over 5 s with nobody typing (Chrome\'s Performance.getMetrics).');
console.log(out.join('\n'));
