// The page: starts the viewer on the machine with the switch from the
// address's fragment (page.html#/p), shows the screen whenever the viewer
// waits, prints and saves what the viewer sends to the printer and the copy
// file, and starts the viewer again after it has ended.

const TAIL_OFFSET = 0x80;
const TAIL_MAX = 126;

function decodeBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text.trim());
  const raw = atob(text.trim());
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// The document image: base64 of its gzip form (or of itself, data-encoding
// "raw"), unpacked by the browser itself.
async function documentImage(element) {
  const packed = decodeBase64(element.textContent);
  if (element.dataset.encoding !== 'gzip') return packed;
  const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

class Page {
  constructor(module, image, recordsOffset) {
    this.module = module;
    this.tables = JSON.parse(document.getElementById('machine-tables').textContent);
    this.image = image;
    this.recordsOffset = recordsOffset;
    this.monochrome = /(^|[?&])display=mono($|&)/.test(location.search.slice(1));
    this.frame = document.getElementById('frame');
    this.notice = document.getElementById('notice');
    this.printout = document.getElementById('printout');
    this.view = new ScreenView(this.frame, this.tables.glyphs);
    this.cellSize = { width: 8, height: 16 };
    this.waits = 0;
    this.input = new PageInput(this.tables, this.sink(), () => this.cellSize);
    this.input.listen(this.frame, document.getElementById('typing'));
    this.listenToKeyButtons();
    window.addEventListener('resize', () => this.layout());
    window.addEventListener('hashchange', () => this.start());
    // After an ending a click anywhere starts the viewer again, as a key does;
    // not the press that ended it (the right button), which comes here after.
    window.addEventListener('pointerdown', (e) => {
      if (this.machine && this.machine.ended && e.timeStamp > this.endedAt) this.start();
    });
    this.layout();
  }

  // Where the reader's input goes: the running machine, or after an ending
  // nowhere but to the wake-up, which starts the viewer again.
  sink() {
    const toMachine = (call) => (...args) => { if (this.running()) call(this.machine, ...args); };
    return {
      typeKey: toMachine((m, ch) => m.typeKey(ch)),
      typeExtendedKey: toMachine((m, scan) => m.typeExtendedKey(scan)),
      press: toMachine((m, button) => m.pressButton(button)),
      release: toMachine((m, button) => m.releaseButton(button)),
      move: toMachine((m, vertical, horizontal) => m.moveMouse(vertical, horizontal)),
      wake: () => this.wake(),
    };
  }

  running() { return this.machine && !this.machine.ended; }

  // The buttons under the screen type the keys of the status line; the
  // two that prompt for typing bring up the phone's keyboard.
  listenToKeyButtons() {
    const typing = document.getElementById('typing');
    // The answer typed, the phone's keyboard goes away again.
    typing.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === 'Escape') typing.blur(); });
    for (const button of document.querySelectorAll('#keys button')) {
      button.addEventListener('mousedown', (e) => e.preventDefault());  // the focus stays
      button.addEventListener('click', () => {
        if (!this.running()) { this.start(); return; }
        const { ch, scan, type } = button.dataset;
        if (scan) this.machine.typeExtendedKey(parseInt(scan, 16));
        if (ch) this.machine.typeKey(parseInt(ch, 16));
        if (type) {
          typing.inputMode = type;
          typing.focus();
        }
        this.wake();
      });
    }
  }

  // A new machine and viewer: at the start, after an ending, on a new switch.
  start() {
    const machine = new PcMachine(this.monochrome, true, this.host());
    const suspender = new Suspender();
    // A module of a few KB is made at once, in this task: no wait for another.
    // (The machine reads the memory only once the viewer runs.)
    const { exports } = new WebAssembly.Instance(this.module, {
      machine: machine.services(() => exports.memory, suspender),
    });
    suspender.attach(exports);
    this.placeImage(exports);
    const faultLength = exports.checkImage(this.image.length);
    if (faultLength !== 0) {
      // The check's line is plain ASCII.
      const fault = String.fromCharCode(...new Uint8Array(exports.memory.buffer, exports.faultLine(), faultLength));
      this.notice.textContent = `This page cannot show the document: its image is damaged (${fault}).`;
      document.body.dataset.viewer = 'refused';
      return;
    }
    this.setCommandTail(exports, this.switchFromFragment());
    this.machine = machine;
    this.suspender = suspender;
    this.notice.textContent = '';
    this.frame.classList.remove('ended');
    this.resume();
  }

  switchFromFragment() {
    let tail = '';
    try { tail = decodeURIComponent(location.hash.slice(1)); } catch { tail = location.hash.slice(1); }
    return tail === '' ? '' : ' ' + tail;  // DOS keeps the blank after the program's name
  }

  placeImage(exports) {
    const at = exports.imageAddress();
    const needed = at + this.image.length - exports.memory.buffer.byteLength;
    if (needed > 0) exports.memory.grow(Math.ceil(needed / 65536));
    new Uint8Array(exports.memory.buffer, at, this.image.length).set(this.image);
    // A data-records that is no number the check can take is outside the image.
    const offset = Number.isInteger(this.recordsOffset) && this.recordsOffset >= 0 ? this.recordsOffset : 0xFFFFFFFF;
    exports.setRecordsOffset(Math.min(offset, 0xFFFFFFFF));
  }

  // The command tail as DOS holds it: length byte, the characters, CR.
  setCommandTail(exports, tail) {
    const prefix = new Uint8Array(exports.memory.buffer, exports.programPrefix(), 256);
    const bytes = [];
    for (const ch of tail) {
      const byte = this.input.bytes.get(ch);
      bytes.push(byte === undefined ? 0x3F : byte);
    }
    bytes.length = Math.min(bytes.length, TAIL_MAX);
    prefix.fill(0);
    prefix[0] = 0xCD;  // INT 20h at the start of every prefix
    prefix[1] = 0x20;
    prefix[TAIL_OFFSET] = bytes.length;
    prefix.set(bytes, TAIL_OFFSET + 1);
    prefix[TAIL_OFFSET + 1 + bytes.length] = 0x0D;
  }

  host() {
    return {
      bell: () => this.view.bell(),
      saveFile: (name, bytes) => this.saveFile(name, bytes),
    };
  }

  // Runs the viewer until it waits again, then shows what it did.
  resume() {
    const reason = this.suspender.runOn();
    this.view.draw(this.machine);
    this.printJob();
    if (reason === 'retrace') {
      document.body.dataset.viewer = 'running';
      setTimeout(() => this.resume(), this.suspender.delay);
    } else if (reason === 'input') {
      // The count of waits tells a watcher (a test) that its input was taken.
      this.waits += 1;
      document.body.dataset.waits = this.waits;
      document.body.dataset.viewer = 'waiting';
    } else {
      this.ended();
    }
  }

  wake() {
    if (!this.machine) return;
    if (this.machine.ended) {
      this.start();
      return;
    }
    if (this.suspender.reason === 'input') this.resume();
  }

  ended() {
    this.endedAt = performance.now();
    document.body.dataset.viewer = 'ended';
    document.body.dataset.exitCode = this.machine.exitCode;
    this.frame.classList.add('ended');
    const code = this.machine.exitCode === 0 ? '' : ` (return code ${this.machine.exitCode})`;
    this.notice.textContent = `The viewer has ended${code}. Press a key or click to start it again.`;
  }

  // What the viewer sent to the printer since it last waited is one job.
  printJob() {
    const bytes = this.machine.printerBytes;
    if (bytes.length === 0) return;
    this.machine.printerBytes = [];
    let text = '';
    for (const b of bytes) {
      if (b === 0x0A) text += '\n';
      else if (b !== 0x0D) text += this.tables.glyphs[b];
    }
    this.printout.textContent = text;
    window.print();
  }

  // The text copy as the one who saves it reads text: as `selfdoc text`
  // writes it (codec/readable_text.hpp), UTF-8 with LF, the toggle codes and
  // section marks left out. The viewer writes a line's bytes, then its CR LF.
  readableCopy(writes) {
    const toggles = [this.image[8], this.image[10], this.image[12]];
    let text = '';
    let lineEndNext = false;
    for (const bytes of writes) {
      if (lineEndNext && bytes.length === 2 && bytes[0] === 0x0D && bytes[1] === 0x0A) {
        text += '\n';
        lineEndNext = false;
        continue;
      }
      lineEndNext = true;
      for (const b of bytes) {
        if (b === 0x09) text += '        ';
        else if (b !== 0x00 && b !== 0xFF && !toggles.includes(b)) text += this.tables.glyphs[b];
      }
    }
    return new TextEncoder().encode(text);
  }

  saveFile(nameBytes, writes) {
    const name = nameBytes.map((b) => this.tables.glyphs[b]).join('');
    const bytes = this.readableCopy(writes);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // The grid fills the window in the 80 x 25 proportions of the PC's
  // 640 x 400 screen: a cell twice as high as wide, rows whole pixels high.
  // The font is sized so that its glyphs span the row (box characters join),
  // then narrowed to the cell.
  layout() {
    const keys = document.getElementById('keys');
    const spare = keys.offsetHeight + this.notice.offsetHeight + 8;
    const rowHeight = Math.max(8, Math.floor(Math.min((innerHeight - spare) / 26, innerWidth / 42)));
    const cellWidth = rowHeight / 2;
    const screen = document.getElementById('screen');
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = `100px ${getComputedStyle(screen).fontFamily}`;  // the fonts of page.css
    const metrics = probe.measureText('\u2588');
    const glyphHeight = (metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) / 100 || 1.17;
    const advance = probe.measureText('M').width / 100 || 0.6;
    const fontSize = rowHeight / glyphHeight;
    screen.style.fontSize = `${fontSize}px`;
    screen.style.lineHeight = `${rowHeight}px`;
    screen.style.setProperty('--row-height', `${rowHeight}px`);
    screen.style.transform = `scaleX(${cellWidth / (advance * fontSize)})`;
    const display = document.getElementById('display');
    display.style.width = `${cellWidth * COLS}px`;
    display.style.height = `${rowHeight * ROWS}px`;
    this.frame.style.padding = `${rowHeight / 2}px ${cellWidth}px`;
    this.cellSize = { width: cellWidth, height: rowHeight };
  }
}

async function startPage() {
  const notice = document.getElementById('notice');
  try {
    const wasm = decodeBase64(document.getElementById('viewer-module').textContent);
    const imageData = document.getElementById('document-image');
    const unpacking = documentImage(imageData);
    const module = new WebAssembly.Module(wasm);  // compiled while the image unpacks
    const image = await unpacking;
    const page = new Page(module, image, Number(imageData.dataset.records));
    page.start();
  } catch (error) {
    notice.textContent = `This page cannot show the document here: ${error.message}`;
  }
}

startPage();
