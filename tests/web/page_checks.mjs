// node page_checks.mjs SELFDOC SOURCE_DIR
// What the page must be beyond showing the document as selfdoc run does: it
// makes no request and writes nothing to the console, a hostile text stays
// text, an idle page runs nothing, the touch screen and the key buttons work,
// the viewer starts again after it ended, and a server serves it as it is.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, pageUrl, runPage } from './page_driver.mjs';

const [selfdoc, sourceDir] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'selfdoc-page-checks-'));

function makePage(name, text) {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  const page = path.join(work, `${path.parse(name).name}.html`);
  execFileSync(selfdoc, ['build', file, '--html', '-o', page]);
  return page;
}

const HOSTILE_LINES = [
  '<script>alert(1)</script>',
  '</script><script>alert(2)</script>',
  '<img src=x onerror="alert(3)"> &amp; &lt;b&gt; <!-- -->',
  '%TITLE% %IMAGE% ${1+1}',
];
const guide = path.join(work, 'guide.html');
execFileSync(selfdoc, ['build', path.join(sourceDir, 'app/demo.md'), '--html', '-o', guide]);
const hostile = makePage('<i onmouseover=alert(4)>x&amp;.txt', HOSTILE_LINES.join('\n') + '\n');

const checks = [];
function check(name, body) { checks.push({ name, body }); }
function expect(condition, message) { if (!condition) throw new Error(message); }

// Opens a page and watches everything it asks of the network and the console.
async function openWatched(browser, url, { viewport = { width: 800, height: 600 } } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const seen = { requests: [], console: [], dialogs: 0 };
  page.on('request', (r) => seen.requests.push(r.url()));
  page.on('console', (m) => seen.console.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => seen.console.push(`error: ${e.message}`));
  page.on('dialog', async (d) => { ++seen.dialogs; await d.dismiss(); });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.viewer === 'waiting', { polling: 'mutation', timeout: 30000 });
  return { context, page, seen };
}

const rows = (page) => page.evaluate(() => [...document.querySelectorAll('#screen .row')].map((r) => r.textContent));
const waits = (page) => page.evaluate(() => Number(document.body.dataset.waits));
async function nextWait(page, before) {
  await page.waitForFunction((b) => Number(document.body.dataset.waits) > b || document.body.dataset.viewer === 'ended',
    { polling: 'mutation', timeout: 30000 }, before);
}

check('no request leaves the page and nothing is written to the console', async (browser) => {
  const { context, page, seen } = await openWatched(browser, pageUrl(guide));
  // Paging, the help box, a section jump, and the text copy's download (which
  // the browser is told to drop: where it goes is no matter here).
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'deny', browserContextId: context.id });
  for (const key of ['PageDown', 'F1', 'Escape', 'End', 'F2', 'Alt+KeyF', 'y']) {
    const before = await waits(page);
    if (key.startsWith('Alt+')) {
      await page.keyboard.down('Alt');
      await page.keyboard.press(key.slice(4));
      await page.keyboard.up('Alt');
    } else {
      await page.keyboard.press(key);
    }
    await nextWait(page, before);
  }
  const own = pageUrl(guide).split('#')[0];
  // The copy is a blob of the page's own memory: no request goes anywhere.
  const foreign = seen.requests.filter((u) => u.split('#')[0] !== own && !u.startsWith('blob:'));
  await session.detach();
  await context.close();
  expect(foreign.length === 0, `requests: ${foreign.join(', ')}`);
  expect(seen.console.length === 0, `console: ${seen.console.join(' | ')}`);
});

// A page with its image's header or records changed by hand, as a page of
// ours would never be: the image is gzip in base64, changed by `edit`.
function guideImageElement(page) {
  return /(<script type="application\/octet-stream" id="document-image" data-records="(\d+)" data-encoding="gzip">)([^<]*)</.exec(page);
}

// The guide's image as its page carries it.
function guideImage() {
  return zlib.gunzipSync(Buffer.from(guideImageElement(fs.readFileSync(guide, 'latin1'))[3], 'base64'));
}

function pageWithImage(name, edit) {
  const page = fs.readFileSync(guide, 'latin1');
  const found = guideImageElement(page);
  const changed = edit(guideImage(), Number(found[2]));
  const file = path.join(work, name);
  fs.writeFileSync(file, page.replace(found[0], found[1].replace(/data-records="\d+"/, `data-records="${changed.records}"`) +
    zlib.gzipSync(changed.image).toString('base64') + '<'), 'latin1');
  return file;
}

// Opens a page whose viewer is not to start, and gives its one line.
async function refusedNotice(browser, file) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pageUrl(file));
  await page.waitForFunction(() => document.body.dataset.viewer === 'refused', { polling: 'mutation', timeout: 30000 });
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  await context.close();
  expect(errors.length === 0, `errors: ${errors.join(' | ')}`);
  return notice;
}

check('a damaged image is refused in one line before the viewer starts', async (browser) => {
  const lines = (image) => image.readUInt16LE(3);
  const cases = [
    ['records.html', (image) => ({ image, records: 99999999 }),
      (image) => `the image is ${image.length} bytes long and ends before its records start at image offset 5F5E0FFh`],
    ['header.html', (image) => ({ image, records: 3 }), () => 'the records start at image offset 3h, inside the header'],
    ['count.html', (image, records) => { const i = Buffer.from(image); i.writeUInt16LE(lines(i) + 1, 3); return { image: i, records }; },
      (image) => `the line count is ${lines(image) + 1} but the image ends after ${lines(image)} records`],
    ['lines.html', (image, records) => { const i = Buffer.from(image); i.writeUInt16LE(0, 3); return { image: i, records }; },
      () => 'the line count is 0; a document has at least one line'],
    ['name.html', (image, records) => { const i = Buffer.from(image); i.fill(0x41, 0x1F, 0x2A); return { image: i, records }; },
      () => 'the copy file name is not ended by 00h within its 11 bytes'],
    ['wide.html', (image, records) => {
      const line = Buffer.concat([Buffer.from([17]), Buffer.alloc(17, 9)]);  // 17 tabs: 136 columns
      const i = Buffer.concat([image.subarray(0, records), line, image.subarray(records)]);
      i.writeUInt16LE(lines(i) + 1, 3);
      return { image: i, records };
    }, () => 'record 1 expands to 136 bytes; the limit is 128'],
  ];
  for (const [name, edit, reason] of cases) {
    const notice = await refusedNotice(browser, pageWithImage(name, edit));
    expect(notice === `This page cannot show the document: its image is damaged (${reason(guideImage())}).`, `${name}: ${notice}`);
  }
});

// The copy file's name as a hand-made image may hold it: the page makes no
// file of a name with a control byte or a leading '-', and says so.
check('a copy name that is not plain makes no download', async (browser) => {
  for (const [name, shown] of [['\x1b]2;X\x07', '?]2;X?'], ['-RF', '-RF'], ['A\nB', 'A?B']]) {
    const file = pageWithImage('name.html', (image, records) => {
      const i = Buffer.from(image);
      i.fill(0, 0x1F, 0x2A);
      i.write(name, 0x1F, 'latin1');
      return { image: i, records };
    });
    const { context, page } = await openWatched(browser, pageUrl(file));
    const session = await browser.target().createCDPSession();
    const downloads = [];
    await session.send('Browser.setDownloadBehavior', { behavior: 'deny', browserContextId: context.id, eventsEnabled: true });
    session.on('Browser.downloadWillBegin', (e) => downloads.push(e.suggestedFilename));
    let before = await waits(page);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyF');
    await page.keyboard.up('Alt');
    await nextWait(page, before);
    before = await waits(page);
    await page.keyboard.press('y');
    await nextWait(page, before);
    const shownRows = await rows(page);
    await new Promise((r) => setTimeout(r, 300));
    await session.detach();
    await context.close();
    expect(downloads.length === 0, `downloads: ${downloads.join(', ')}`);
    const message = `Cannot create ${shown}: permission denied.`;
    expect(shownRows[12].trim() === message, `row 12: ${shownRows[12]}`);
  }
});

check('the policy refuses connections, frames and images', async (browser) => {
  const { context, page } = await openWatched(browser, pageUrl(guide));
  const refused = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
    await fetch('http://127.0.0.1:9/').catch(() => {});
    const frame = document.createElement('iframe');
    frame.src = 'http://127.0.0.1:9/';
    document.body.appendChild(frame);
    const image = new Image();
    image.src = 'http://127.0.0.1:9/x.png';
    // A loaded machine may report a refusal late: 200 ms at least, and then
    // until the three have come (ten seconds at most).
    for (let waited = 0; waited < 200 || (violations.length < 3 && waited < 10000); waited += 20) {
      await new Promise((r) => setTimeout(r, 20));
    }
    return violations.sort();
  });
  await context.close();
  expect(JSON.stringify(refused) === JSON.stringify(['connect-src', 'frame-src', 'img-src']), `violations: ${refused}`);
});

check('a hostile text and a hostile file name stay text', async (browser) => {
  const { context, page, seen } = await openWatched(browser, pageUrl(hostile));
  const shown = await rows(page);
  const structure = await page.evaluate(() => ({
    title: document.title,
    scripts: document.scripts.length,
    others: [...document.querySelectorAll('#screen *')].filter((e) => !e.matches('div.row, span')).length,
  }));
  await context.close();
  HOSTILE_LINES.forEach((line, i) => expect(shown[i].trimEnd() === line, `row ${i}: ${shown[i]}`));
  expect(structure.title === '<i onmouseover=alert(4)>x&amp;', `title: ${structure.title}`);
  expect(structure.scripts === 4 && structure.others === 0, `markup: ${JSON.stringify(structure)}`);
  expect(seen.dialogs === 0 && seen.console.length === 0, 'a script ran');
});

check('box and block characters fill their cells at any window size', async (browser) => {
  for (const viewport of [{ width: 800, height: 600 }, { width: 1280, height: 720 }, { width: 375, height: 667 }]) {
    const { context, page } = await openWatched(browser, pageUrl(guide), { viewport });
    // The glyphs' ink in the screen's own font and size, against its cells.
    const short = await page.evaluate(() => {
      const screen = document.getElementById('screen');
      const style = getComputedStyle(screen);
      const probe = document.createElement('canvas').getContext('2d');
      probe.font = `${style.fontSize} ${style.fontFamily}`;
      const scale = new DOMMatrix(style.transform).a;
      const row = screen.querySelector('.row').getBoundingClientRect();
      const cell = { width: row.width / 80, height: row.height };
      const found = [];
      for (const glyph of ['\u2588', '\u2502', '\u2551', '\u2500', '\u2550', '\u253C']) {
        const m = probe.measureText(glyph);
        const high = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
        const wide = (m.actualBoundingBoxLeft + m.actualBoundingBoxRight) * scale;
        const vertical = '\u2588\u2502\u2551\u253C'.includes(glyph);
        const horizontal = '\u2588\u2500\u2550\u253C'.includes(glyph);
        if (vertical && high < cell.height) found.push(`${glyph} ${high} high in a row of ${cell.height}`);
        if (horizontal && wide < cell.width - 0.01) found.push(`${glyph} ${wide} wide in a cell of ${cell.width}`);
      }
      return found;
    });
    await context.close();
    expect(short.length === 0, `${viewport.width} x ${viewport.height}: ${short.join('; ')}`);
  }
});

check('an idle page runs no task', async (browser) => {
  const { context, page } = await openWatched(browser, pageUrl(guide));
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await new Promise((r) => setTimeout(r, 300));
  const before = await metrics();
  await new Promise((r) => setTimeout(r, 1000));
  const after = await metrics();
  const animations = await page.evaluate(() => document.getAnimations().length);
  await context.close();
  for (const name of ['ScriptDuration', 'RecalcStyleCount', 'LayoutCount']) {
    expect(after[name] === before[name], `${name}: ${before[name]} -> ${after[name]}`);
  }
  expect(animations === 0, `${animations} animations run`);
});

check('the viewer starts again on the next key after it ended, and on a new switch', async (browser) => {
  const { context, page } = await openWatched(browser, pageUrl(guide));
  const first = await rows(page);
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.body.dataset.viewer === 'ended', { polling: 'mutation' });
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.body.dataset.viewer === 'waiting', { polling: 'mutation' });
  const again = await rows(page);
  // A new switch in the address starts the viewer again with it.
  const before = await waits(page);
  await page.goto(`${pageUrl(guide)}#/s`);
  await nextWait(page, before);
  const withSwitch = await rows(page);
  await context.close();
  expect(/ended/.test(notice), `notice: ${notice}`);
  expect(JSON.stringify(again) === JSON.stringify(first), 'the first page is not shown again');
  const run = JSON.parse(execFileSync(selfdoc, ['run', path.join(work, 'guide.doc'), '--tail', ' /s'], { encoding: 'utf8' }));
  expect(JSON.stringify(withSwitch) === JSON.stringify(run.screen), `after #/s:\n${withSwitch.join('\n')}`);
});

check('a tap is a click, a swipe moves, the buttons type the keys', async (browser) => {
  const { context, page } = await openWatched(browser, pageUrl(guide), {
    viewport: { width: 400, height: 700, hasTouch: true, isMobile: true },
  });
  const box = await page.evaluate(() => {
    const r = document.getElementById('display').getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, row: r.height / 25 };
  });
  let before = await waits(page);
  await page.touchscreen.tap(box.x, box.y);
  await nextWait(page, before);
  before = await waits(page);
  await page.touchscreen.touchStart(box.x, box.y);
  await page.touchscreen.touchMove(box.x, box.y + 2 * box.row);  // two rows: past the slop of a tap
  await nextWait(page, before);
  // The finger rests before it lifts: no fling, which the next tap would only stop.
  await new Promise((r) => setTimeout(r, 300));
  await page.touchscreen.touchEnd();
  before = await waits(page);
  await page.tap('#keys button[data-scan="51"]');  // PgDn
  await nextWait(page, before);
  before = await waits(page);
  await page.tap('#keys button[data-scan="3B"]');  // F1
  await nextWait(page, before);
  const shown = await rows(page);
  await context.close();
  const run = JSON.parse(execFileSync(selfdoc, ['run', path.join(work, 'guide.doc'), '--', 'click', 'move:32', 'PgDn', 'F1'], { encoding: 'utf8' }));
  expect(JSON.stringify(shown) === JSON.stringify(run.screen), `touch screen:\n${shown.join('\n')}`);
});

check("the phone's own keyboard types into the page prompt", async (browser) => {
  const { context, page } = await openWatched(browser, pageUrl(guide), {
    viewport: { width: 400, height: 700, hasTouch: true, isMobile: true },
  });
  await page.tap('#keys button[data-type="numeric"]');
  const focused = await page.evaluate(() => document.activeElement.id);
  let before = await waits(page);
  await page.keyboard.sendCharacter('3');  // as a soft keyboard inserts it: no key event
  await nextWait(page, before);
  before = await waits(page);
  await page.keyboard.press('Enter');
  await nextWait(page, before);
  const shown = await rows(page);
  const blurred = await page.evaluate(() => document.activeElement.id !== 'typing');
  await context.close();
  const run = JSON.parse(execFileSync(selfdoc, ['run', path.join(work, 'guide.doc'), '--', "'3'", 'Enter'], { encoding: 'utf8' }));
  expect(focused === 'typing' && blurred, `the typing field: focused ${focused}, let go ${blurred}`);
  expect(JSON.stringify(shown) === JSON.stringify(run.screen), `after 3 Enter:\n${shown.join('\n')}`);
});

check('served by a web server, the page is one request', async (browser) => {
  const served = [];
  const server = http.createServer((req, res) => {
    served.push(req.url);
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(fs.readFileSync(guide));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  try {
    const url = `http://127.0.0.1:${server.address().port}/guide.html`;
    const dump = await runPage(browser, `${url}#/s`, ['PgDn']);
    const run = JSON.parse(execFileSync(selfdoc, ['run', path.join(work, 'guide.doc'), '--tail', ' /s', '--', 'PgDn'], { encoding: 'utf8' }));
    expect(JSON.stringify(dump.screen) === JSON.stringify(run.screen), 'the served page shows otherwise');
    expect(served.length === 1, `served: ${served.join(', ')}`);
  } finally {
    server.close();
  }
});

execFileSync(selfdoc, ['build', path.join(sourceDir, 'app/demo.md'), '-o', path.join(work, 'guide.doc')]);
const browser = await launchBrowser();
let failures = 0;
try {
  for (const c of checks) {
    try {
      await c.body(browser);
      console.log(`ok      ${c.name}`);
    } catch (error) {
      ++failures;
      console.log(`FAILED  ${c.name}\n  ${error.message}`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
