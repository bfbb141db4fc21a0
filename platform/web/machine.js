// The PC as the page's viewer sees it: text video memory, the video BIOS,
// the DOS console, keyboard buffer and handles, the mouse driver and the CGA
// ports. It behaves as the emulated PC of selfdoc run does; what it shows,
// prints and saves goes to the `host` (page.js), and its waits suspend the
// viewer (`suspender`, asyncify) instead of blocking or polling.

const COLOUR_SEGMENT = 0xB800;
const MONO_SEGMENT = 0xB000;
const VIDEO_BYTES = 0x8000;
const ROWS = 25;
const COLS = 80;
const BREAK_KEY = 0x03;
const BREAK_EXIT_CODE = 130;
const FRAME_MICROS = 16667;   // 60 frames a second
const RETRACE_MICROS = 1400;  // the retrace at the start of each frame
const MODE_AFTER_DOS = 0x29;  // 80 x 25 text, video on, blinking
const FIRST_FILE_HANDLE = 5;
const HANDLE_LIMIT = 20;
const TOO_MANY_OPEN_FILES = 0x04;  // DOS error code

class PcMachine {
  constructor(monochrome, mousePresent, host) {
    this.monochrome = monochrome;
    this.host = host;
    this.segment = monochrome ? MONO_SEGMENT : COLOUR_SEGMENT;
    this.video = new Uint8Array(VIDEO_BYTES);
    for (let i = 0; i < VIDEO_BYTES; i += 2) {
      this.video[i] = 0x20;
      this.video[i + 1] = 0x07;
    }
    this.cursor = { row: 0, col: 0, start: 6, end: 7 };
    this.border = 0;
    this.mode = MODE_AFTER_DOS;
    this.bells = 0;
    // Keyboard buffer: bytes in arrival order; a scan code is the second byte of an extended key.
    this.keys = [];
    this.mouse = { present: mousePresent, down: [false, false], presses: [0, 0], vertical: 0, horizontal: 0 };
    this.idlePolls = 0;
    this.files = new Map();  // DOS handle -> { name, bytes[] }
    this.printerBytes = [];
    this.ended = false;
    this.exitCode = -1;
    this.framesFrom = null;  // the page's clock when the retrace signal began
  }

  blink() { return (this.mode & 0x20) !== 0; }
  cursorVisible() { return this.cursor.start < 0x20; }
  charAt(row, col) { return this.video[(row * COLS + col) * 2]; }
  attrAt(row, col) { return this.video[(row * COLS + col) * 2 + 1]; }

  // What the page puts in.
  typeKey(ch) { this.keys.push({ byte: ch, scan: false }); }
  typeExtendedKey(scan) { this.keys.push({ byte: 0, scan: false }, { byte: scan, scan: true }); }
  pressButton(b) {
    if (this.mouse.down[b]) return;
    this.mouse.down[b] = true;
    this.mouse.presses[b] = (this.mouse.presses[b] + 1) & 0xFFFF;
  }
  releaseButton(b) { this.mouse.down[b] = false; }
  moveMouse(vertical, horizontal) {
    // The driver's counters are 16 bits and wrap.
    this.mouse.vertical = (this.mouse.vertical + vertical) & 0xFFFF;
    this.mouse.horizontal = (this.mouse.horizontal + horizontal) & 0xFFFF;
  }
  countsRead() {
    const m = this.mouse;
    return m.presses[0] === 0 && m.presses[1] === 0 && m.vertical === 0 && m.horizontal === 0;
  }

  // Text video memory at segment:offset, real-mode addressing: B800h:0100h
  // and B810h:0000h are the same byte; a store outside the 32 KB is lost.
  store(segment, offset, value) {
    const index = segment * 16 + offset - this.segment * 16;
    if (index < 0 || index >= VIDEO_BYTES) return;
    this.video[index] = value;
  }
  putCell(row, col, ch, attr) {
    const offset = (row * COLS + col) * 2;
    this.video[offset] = ch;
    this.video[offset + 1] = attr;
  }

  // 10h/06h: the window moves up `lines` rows (0: blanked), kept on the screen.
  scrollWindowUp(lines, attr, top, left, bottom, right) {
    bottom = Math.min(bottom, ROWS - 1);
    right = Math.min(right, COLS - 1);
    if (top > bottom || left > right) return;
    const height = bottom - top + 1;
    const shift = lines === 0 || lines >= height ? height : lines;
    for (let row = top; row <= bottom; ++row) {
      const from = row + shift;
      for (let col = left; col <= right; ++col) {
        if (from <= bottom) this.putCell(row, col, this.charAt(from, col), this.attrAt(from, col));
        else this.putCell(row, col, 0x20, attr);
      }
    }
  }

  // 10h/09h and 0Ah: `count` cells from the cursor on; the cursor stays.
  writeAtCursor(ch, attr, count) {
    const first = this.cursor.row * COLS + this.cursor.col;
    for (let i = 0; i < count; ++i) {
      const offset = ((first + i) * 2) & 0xFFFF;
      this.store(this.segment, offset, ch);
      if (attr >= 0) this.store(this.segment, (offset + 1) & 0xFFFF, attr);
    }
  }

  // The DOS console: CR, LF, BS and BEL act, everything else is stored at the
  // cursor in the cell's own attribute; the last row scrolls the screen up.
  lineFeed() {
    if (this.cursor.row < ROWS - 1) {
      ++this.cursor.row;
      return;
    }
    this.scrollWindowUp(1, this.attrAt(this.cursor.row, this.cursor.col), 0, 0, ROWS - 1, COLS - 1);
  }
  teletype(ch) {
    switch (ch) {
      case 0x07: ++this.bells; this.host.bell(); return;
      case 0x08: if (this.cursor.col > 0) --this.cursor.col; return;
      case 0x0A: this.lineFeed(); return;
      case 0x0D: this.cursor.col = 0; return;
    }
    this.store(this.segment, (this.cursor.row * COLS + this.cursor.col) * 2, ch);
    if (this.cursor.col < COLS - 1) {
      ++this.cursor.col;
      return;
    }
    this.cursor.col = 0;
    this.lineFeed();
  }
  consoleWrite(bytes) {
    for (const b of bytes) this.teletype(b);
  }

  // A Ctrl-C at the head of the buffer ends the program as DOS does. True
  // when it did: the caller returns at once, the viewer is being suspended.
  breakCheck(suspender) {
    if (this.keys.length === 0 || this.keys[0].byte !== BREAK_KEY || this.keys[0].scan) return false;
    this.keys.shift();
    this.consoleWrite([0x5E, 0x43, 0x0D, 0x0A]);  // ^C CR LF
    this.terminate(BREAK_EXIT_CODE, suspender);
    return true;
  }

  terminate(code, suspender) {
    this.ended = true;
    this.exitCode = code;
    suspender.suspend('end');
  }

  // The services the viewer imports (machine_imports.hpp). `memory` gives
  // the viewer's memory, which may grow.
  services(memory, suspender) {
    const m = this;
    const bytesAt = (address, count) => new Uint8Array(memory().buffer, address, count);
    const awaitInput = () => suspender.suspend('input');
    return {
      displayOutput(ch) {  // 21h/02h display output
        if (m.breakCheck(suspender)) return;
        m.consoleWrite([ch]);
      },
      directInput() {  // 21h/07h direct console input without echo
        suspender.resumed();
        if (m.keys.length === 0) { awaitInput(); return 0; }
        return m.keys.shift().byte;
      },
      inputWithBreakCheck() {  // 21h/08h console input without echo
        suspender.resumed();
        if (m.breakCheck(suspender)) return 0;
        if (m.keys.length === 0) { awaitInput(); return 0; }
        return m.keys.shift().byte;
      },
      inputStatus() {  // 21h/0Bh check standard input status
        if (!suspender.resumed()) {
          if (m.breakCheck(suspender)) return 0;
          if (m.keys.length > 0) return 0xFF;
          // A program that reads everything the mouse driver holds, or polls
          // twice without reading it, has nothing to do until input comes.
          const idle = !m.mouse.present || m.countsRead() || m.idlePolls > 0;
          if (!idle) { ++m.idlePolls; return 0x00; }
          awaitInput();
          return 0;
        }
        m.idlePolls = 0;
        if (m.breakCheck(suspender)) return 0;
        return m.keys.length > 0 ? 0xFF : 0x00;
      },
      // A download never takes the place of a file: the browser names it anew
      // where the name is taken, so every name is free here.
      createNewFile(nameAddress) {  // 21h/5Bh create new file
        let handle = FIRST_FILE_HANDLE;
        while (handle < HANDLE_LIMIT && m.files.has(handle)) ++handle;
        if (handle === HANDLE_LIMIT) return -TOO_MANY_OPEN_FILES;
        const memoryBytes = new Uint8Array(memory().buffer);
        let end = nameAddress;
        while (memoryBytes[end] !== 0) ++end;
        // DOS keeps every file name in capitals.
        const name = Array.from(memoryBytes.subarray(nameAddress, end), (b) => (b >= 0x61 && b <= 0x7A ? b - 0x20 : b));
        m.files.set(handle, { name, writes: [] });
        return handle;
      },
      closeFile(handle) {  // 21h/3Eh close file
        const file = m.files.get(handle);
        if (!file) return;
        m.files.delete(handle);
        m.host.saveFile(file.name, file.writes);
      },
      writeHandle(handle, address, count) {  // 21h/40h write to file or device
        const bytes = bytesAt(address, count);
        if (handle <= 2) {  // standard input, output and error: the console
          m.consoleWrite(bytes);
          return count;
        }
        if (handle === 3) return count;  // the auxiliary device: nothing attached
        if (handle === 4) {  // the printer: the page prints the job once the viewer waits
          for (const b of bytes) m.printerBytes.push(b);
          return count;
        }
        const file = m.files.get(handle);
        if (!file) return -1;
        file.writes.push(Uint8Array.from(bytes));  // the copy's form needs its writes apart
        return count;
      },
      terminate(code) {  // 21h/4Ch terminate with return code
        m.terminate(code, suspender);
      },
      setCursorShape(start, end) {  // 10h/01h
        m.cursor.start = start;
        m.cursor.end = end;
      },
      setCursorPosition(row, col) {  // 10h/02h
        m.cursor.row = row;
        m.cursor.col = col;
      },
      getCursor() {  // 10h/03h
        const c = m.cursor;
        return ((c.row << 24) | (c.col << 16) | (c.start << 8) | c.end) >>> 0;
      },
      scrollUp(lines, attr, top, left, bottom, right) {  // 10h/06h
        m.scrollWindowUp(lines, attr, top, left, bottom, right);
      },
      writeAtCursor(ch, attr, count) { m.writeAtCursor(ch, attr, count); },  // 10h/09h, 0Ah
      setBorder(colour) {  // 10h/0Bh, BH = 0
        m.border = colour & 0x0F;
      },
      egaInformation(bx) {  // 10h/12h, BL = 10h: an EGA in a colour or the monochrome mode
        return m.monochrome ? 0x0103 : 0x0003;
      },
      equipmentList() {  // INT 11h: a diskette drive, the initial video mode
        return 0x0001 | (m.monochrome ? 0x30 : 0x20);
      },
      mouseReset() {  // 33h/0000h
        if (!m.mouse.present) return 0;
        m.mouse.presses = [0, 0];
        m.mouse.vertical = m.mouse.horizontal = 0;
        return 0xFFFF;
      },
      mousePressInfo(button) {  // 33h/0005h
        if (!m.mouse.present) return 0;
        m.idlePolls = 0;
        const buttons = (m.mouse.down[0] ? 1 : 0) | (m.mouse.down[1] ? 2 : 0);
        if (button > 1) return buttons << 16;
        const count = m.mouse.presses[button];
        m.mouse.presses[button] = 0;
        return ((buttons << 16) | count) >>> 0;
      },
      mouseMotion() {  // 33h/000Bh
        if (!m.mouse.present) return 0;
        m.idlePolls = 0;
        const packed = ((m.mouse.horizontal << 16) | m.mouse.vertical) >>> 0;
        m.mouse.vertical = m.mouse.horizontal = 0;
        return packed;
      },
      portIn(port) {
        if (port !== 0x3DA) return 0xFF;  // nothing drives the bus (3D8h is write-only)
        // 3DAh status: bit 3 vertical retrace, on the page's clock. Outside a
        // retrace the viewer sleeps until the next one instead of spinning.
        if (suspender.resumed()) return 0x09;
        // The frames count from the first look at the port: the viewer's
        // first wait for a retrace, before the start-up clear, finds one.
        if (m.framesFrom === null) m.framesFrom = performance.now();
        const now = Math.floor((performance.now() - m.framesFrom) * 1000);
        const intoFrame = now % FRAME_MICROS;
        if (intoFrame >= RETRACE_MICROS) {
          suspender.suspend('retrace', (FRAME_MICROS - intoFrame) / 1000);
          return 0;
        }
        return 0x09;
      },
      // 3D8h is the mode port of a CGA only: the page's displays, an EGA in
      // colour and in monochrome, leave a write to it unheard, and blink.
      portOut() {},
      storeByte(segment, offset, value) { m.store(segment, offset, value); },
      storeCell(segment, offset, ch, attr) {
        m.store(segment, offset, ch);
        m.store(segment, (offset + 1) & 0xFFFF, attr);
      },
    };
  }
}
