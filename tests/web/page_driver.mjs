// Drives a selfdoc page in Debian's chromium as a reader would: key scripts
// (the tokens of `selfdoc run`) become the browser's own keyboard and mouse
// events, and the dump is read from the page as it is shown, in the fields of
// `selfdoc run`'s JSON.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

export async function launchBrowser() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selfdoc-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

// Token names of `selfdoc run` and the browser keys that give them.
const NAMED = {
  Esc: 'Escape', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Space: ' ',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Home: 'Home', End: 'End', Ins: 'Insert', Del: 'Delete',
};
for (let n = 1; n <= 12; ++n) NAMED[`F${n}`] = `F${n}`;
const BYTE_KEYS = { 0x1B: 'Escape', 0x0D: 'Enter', 0x08: 'Backspace', 0x09: 'Tab', 0x20: ' ' };

const MICKEYS_PER_ROW = 16;
const MICKEYS_PER_COL = 8;

// Splits a script into tokens as selfdoc run reads them: the shell has made
// one argument of each, so only the quoted text needs its quotes off.
export function tokenAction(token, glyphs) {
  if (token in NAMED) return { key: NAMED[token] };
  let m;
  if ((m = /^Alt-([A-Za-z])$/.exec(token))) return { alt: `Key${m[1].toUpperCase()}` };
  if ((m = /^'(.*)'$/su.exec(token))) return { text: m[1] };
  if ((m = /^0[xX]([0-9a-fA-F]{1,2})$/.exec(token))) {
    const byte = parseInt(m[1], 16);
    if (byte === 0x03) return { ctrl: 'KeyC' };
    if (byte in BYTE_KEYS) return { key: BYTE_KEYS[byte] };
    return { text: glyphs[byte] };
  }
  if (token === 'click' || token === 'hold' || token === 'release' || token === 'right') return { mouse: token };
  if ((m = /^(h?)move:(-?\d+)$/.exec(token))) {
    return { move: { vertical: m[1] ? 0 : +m[2], horizontal: m[1] ? +m[2] : 0 } };
  }
  throw new Error(`the page driver cannot type the token ${token}`);
}

// One character as the browser's keyboard sends it: a known key by name,
// anything else as a key that types that character.
async function typeCharacter(page, session, ch) {
  if (/^[\x20-\x7e]$/.test(ch)) {
    await page.keyboard.press(ch);
    return;
  }
  await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
}

const HOLD_MS = 600;

class Reader {
  // A press and its release sent together, as one click.
  click(button) {
    const event = { x: this.pointer.x, y: this.pointer.y, button, clickCount: 1 };
    return Promise.all([
      this.session.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...event, buttons: button === 'left' ? 1 : 2 }),
      this.session.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...event, buttons: 0 }),
    ]);
  }

  constructor(page, session, centre, cell) {
    this.page = page;
    this.session = session;
    this.pointer = { ...centre };
    this.cell = cell;
  }

  async perform(action) {
    const { page } = this;
    if (action.key) return page.keyboard.press(action.key);
    if (action.alt) {
      await page.keyboard.down('Alt');
      await page.keyboard.press(action.alt);
      return page.keyboard.up('Alt');
    }
    if (action.ctrl) {
      await page.keyboard.down('Control');
      await page.keyboard.press(action.ctrl);
      return page.keyboard.up('Control');
    }
    if (action.text !== undefined) {
      for (const ch of action.text) await typeCharacter(page, this.session, ch);
      return undefined;
    }
    if (action.move) {
      this.pointer.y += (action.move.vertical / MICKEYS_PER_ROW) * this.cell.height;
      this.pointer.x += (action.move.horizontal / MICKEYS_PER_COL) * this.cell.width;
      return page.mouse.move(this.pointer.x, this.pointer.y);
    }
    switch (action.mouse) {
      case 'click': return this.click('left');
      case 'right': return this.click('right');
      // Held as a slow hand holds it, well past a quick click.
      case 'hold': await page.mouse.down(); return new Promise((done) => setTimeout(done, HOLD_MS));
      case 'release': return page.mouse.up();
    }
    return undefined;
  }
}

// Whether the page has taken an action: a press held gives the viewer
// nothing to read until its release, nor does a move of less than a cell.
function wakes(action) {
  if (action.mouse === 'hold') return false;
  if (action.move) return Math.abs(action.move.vertical) >= MICKEYS_PER_ROW || Math.abs(action.move.horizontal) >= MICKEYS_PER_COL;
  return true;
}

async function viewerState(page) {
  return page.evaluate(() => ({ state: document.body.dataset.viewer, waits: Number(document.body.dataset.waits || 0) }));
}

async function waitForViewer(page, afterWaits) {
  await page.waitForFunction((after) => {
    const b = document.body.dataset;
    return b.viewer === 'ended' || (b.viewer === 'waiting' && Number(b.waits || 0) > after);
  }, { timeout: 30000, polling: 'mutation' }, afterWaits);
}

// The screen as a person sees it, in the fields of selfdoc run's dump.
function readScreen() {
  const screen = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const cursor = document.getElementById('cursor');
  const hex = (n) => n.toString(16).toUpperCase().padStart(2, '0');
  const blink = screen.classList.contains('blinking');
  const rows = [...screen.querySelectorAll('.row')];
  const attrs = rows.map((row) => [...row.children].map((span) => {
    const look = span.className;
    const fg = Number(/\bf(\d+)/.exec(look)[1]);
    const bg = Number(/\bb(\d+)/.exec(look)[1]);
    const bit7 = /\bk\b/.test(look) || bg > 7;
    const attr = fg | ((bg & 7) << 4) | (bit7 ? 0x80 : 0);
    return hex(attr).repeat([...span.textContent].length);
  }).join(''));
  const ended = document.body.dataset.viewer === 'ended';
  return {
    ended,
    exit_code: ended ? Number(document.body.dataset.exitCode) : null,
    cursor: {
      row: Number(cursor.dataset.row), col: Number(cursor.dataset.col), visible: !cursor.hidden,
      start: Number(cursor.dataset.start), end: Number(cursor.dataset.end),
    },
    video_segment: screen.classList.contains('mono') ? 'B000' : 'B800',
    border: Number(/\bb(\d+)/.exec(frame.className)[1]),
    blink,
    screen: rows.map((row) => row.textContent),
    attrs,
    prints: window.selfdocPrintJobs || [],
    bells: Number(frame.dataset.bells || 0),
  };
}

// What the printer got, as selfdoc run dumps it: the hex of the printed
// text's code page 437 bytes, each line ended by CR LF as the viewer sends it.
function printerBytes(prints, glyphs) {
  const byteOf = new Map(glyphs.map((g, b) => [g, b]).filter(([, b]) => b > 0 && b < 0xFF).reverse());
  let hex = '';
  for (const ch of prints.join('')) {
    const bytes = ch === '\n' ? [0x0D, 0x0A] : [byteOf.get(ch) ?? 0x20];
    for (const b of bytes) hex += b.toString(16).toUpperCase().padStart(2, '0');
  }
  return hex;
}

// Opens the page at `url` with the tokens of a key script and returns the
// dump: selfdoc run's fields but stdout, which a page does not show; the
// printer's bytes from what the print dialog got, the files from the
// downloads, and print_jobs, the number of times the dialog opened.
export async function runPage(browser, url, tokens, { onPage } = {}) {
  const context = await browser.createBrowserContext();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'selfdoc-downloads-'));
  try {
    const page = await context.newPage();
    if (onPage) onPage(page);
    await page.setViewport({ width: 800, height: 600 });
    // The browser's print dialog, replaced by a record of what it would print;
    // and the downloads the page starts, counted as it starts them: the
    // browser's own word of one comes on another channel, and may come after
    // the viewer has waited again.
    await page.evaluateOnNewDocument(() => {
      window.selfdocPrintJobs = [];
      window.print = () => window.selfdocPrintJobs.push(document.getElementById('printout').textContent);
      window.selfdocDownloads = 0;
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function clickCounted() {
        if (this.hasAttribute('download')) ++window.selfdocDownloads;
        return click.call(this);
      };
    });
    const browserSession = await browser.target().createCDPSession();
    await browserSession.send('Browser.setDownloadBehavior', {
      behavior: 'allow', downloadPath: downloads, browserContextId: context.id, eventsEnabled: true,
    });
    let finishedDownloads = 0;
    browserSession.on('Browser.downloadProgress', (e) => { if (e.state !== 'inProgress') ++finishedDownloads; });
    const session = await page.createCDPSession();
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.viewer !== 'starting' &&
      document.body.dataset.viewer !== 'running', { polling: 'mutation', timeout: 30000 });
    const box = await page.evaluate(() => {
      const r = document.getElementById('display').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2, width: r.width / 80, height: r.height / 25 };
    });
    const glyphs = await page.evaluate(() => JSON.parse(document.getElementById('machine-tables').textContent).glyphs);
    const reader = new Reader(page, session, box, box);
    await page.mouse.move(box.x, box.y);  // where the pointer rests: motion counts from here
    for (const token of tokens) {
      const before = await viewerState(page);
      if (before.state === 'ended') break;
      const action = tokenAction(token, glyphs);
      await reader.perform(action);
      if (wakes(action)) await waitForViewer(page, before.waits);
    }
    const shown = await page.evaluate(readScreen);
    const started = await page.evaluate(() => window.selfdocDownloads);
    const deadline = Date.now() + 30000;
    while (finishedDownloads < started) {
      if (Date.now() > deadline) throw new Error(`${started - finishedDownloads} of ${started} downloads unfinished after 30 s`);
      await new Promise((r) => setTimeout(r, 20));
    }
    const files = {};
    for (const name of fs.readdirSync(downloads)) {
      files[name] = fs.readFileSync(path.join(downloads, name)).toString('hex').toUpperCase();
    }
    await browserSession.detach();
    const { prints, bells, ...screen } = shown;
    return { ...screen, printer: printerBytes(prints, glyphs), files, bells, print_jobs: prints.length };
  } finally {
    await context.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

// The address of a page file with selfdoc run's --tail and --display. The
// page puts the blank after the program's name before its fragment itself,
// so only a tail that begins with one (or is empty) has an address.
export function pageUrl(file, { tail = '', display = 'color' } = {}) {
  let url = `file://${path.resolve(file)}`;
  if (display === 'mono') url += '?display=mono';
  if (tail !== '' && !tail.startsWith(' ')) throw new Error(`a page's address gives no tail without its first blank: '${tail}'`);
  const switchText = tail.slice(1);
  if (switchText !== '') url += `#${encodeURIComponent(switchText)}`;
  return url;
}
