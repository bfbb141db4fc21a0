// The reader's keyboard, mouse and touch screen as the PC's keyboard buffer
// and mouse driver. Keys become the PC's codes (tables from the page writer:
// named keys with their Shift, Ctrl and Alt scan codes, Alt with letters by
// key position, and the code page for typed characters). The mouse counts 16
// mickeys a row and 8 a column, as in the terminal; a wheel notch is a row.

const MICKEYS_PER_ROW = 16;
const MICKEYS_PER_COL = 8;
const WHEEL_NOTCH_PIXELS = 100;
const TAP_SLOP_PIXELS = 10;
// Tab stays the browser's, which moves the focus with it: the viewer has no
// use for it, and a page must not hold the keyboard's focus captive.
const ORDINARY_KEYS = { Escape: 0x1B, Enter: 0x0D, Backspace: 0x08 };

class PageInput {
  // `sink` takes what the reader did: typeKey, typeExtendedKey, press,
  // release, move and wake; `cell` gives the size of a cell in pixels.
  constructor(tables, sink, cell) {
    this.tables = tables;
    this.sink = sink;
    this.cell = cell;
    this.bytes = new Map();
    tables.glyphs.forEach((glyph, byte) => { if (byte > 0 && byte < 0xFF) this.bytes.set(glyph, byte); });
    for (const [cp, byte] of Object.entries(tables.typed)) this.bytes.set(String.fromCodePoint(+cp), byte);
    this.leftDown = false;   // a left press whose release is still to come
    this.last = null;        // where the pointer was, for motion
    this.rest = { x: 0, y: 0 };  // motion short of a whole cell
    this.touch = null;
    this.wheel = 0;
  }

  listen(area, typing) {
    window.addEventListener('keydown', (e) => this.keyDown(e));
    typing.addEventListener('input', () => this.typed(typing));
    area.addEventListener('pointerdown', (e) => this.pointerDown(e));
    area.addEventListener('pointerup', (e) => this.pointerUp(e));
    area.addEventListener('pointermove', (e) => this.pointerMove(e));
    area.addEventListener('pointercancel', () => { this.touch = null; this.leftDown = false; });
    // The pointer comes back in wherever it may: motion counts from there.
    area.addEventListener('pointerleave', () => { this.last = null; });
    area.addEventListener('contextmenu', (e) => e.preventDefault());
    area.addEventListener('wheel', (e) => this.wheelTurned(e), { passive: false });
  }

  // The PC key for a browser key: {scan} for an extended key, {ch} for a
  // character, null for a key the browser keeps (Ctrl and Cmd shortcuts, find,
  // copy with a selection).
  pcKey(e) {
    const forms = this.tables.keys[e.key];
    if (forms) return { scan: forms[e.altKey ? 3 : e.ctrlKey ? 2 : e.shiftKey ? 1 : 0] };
    if (e.altKey && !e.ctrlKey) {
      const scan = this.tables.alt[e.code];
      return scan ? { scan } : null;
    }
    if (e.ctrlKey && !e.altKey) {
      // Ctrl-C is the DOS break, unless it copies the reader's selection.
      const copying = String(window.getSelection()) !== '';
      return e.code === 'KeyC' && !copying ? { ch: 0x03 } : null;
    }
    if (e.key in ORDINARY_KEYS) return { ch: ORDINARY_KEYS[e.key] };
    const byte = this.bytes.get(e.key);  // AltGr (Ctrl and Alt) also types here
    return byte === undefined ? null : { ch: byte };
  }

  keyDown(e) {
    if (e.isComposing || e.metaKey) return;
    const key = this.pcKey(e);
    if (!key) return;
    e.preventDefault();
    if (key.scan !== undefined) this.sink.typeExtendedKey(key.scan);
    else this.sink.typeKey(key.ch);
    this.sink.wake();
  }

  // Characters from the phone's own keyboard, through the hidden field.
  typed(typing) {
    let any = false;
    for (const ch of typing.value) {
      const byte = this.bytes.get(ch);
      if (byte !== undefined) { this.sink.typeKey(byte); any = true; }
    }
    typing.value = '';
    if (any) this.sink.wake();
  }

  pointerDown(e) {
    if (e.shiftKey) return;  // Shift with the mouse selects text, as in a terminal
    this.last = { x: e.clientX, y: e.clientY };
    if (e.pointerType === 'touch') {
      this.touch = { x: e.clientX, y: e.clientY, swiped: false };
      return;
    }
    e.preventDefault();
    if (e.button === 0) {
      // The press goes to the driver with its release, however long after it
      // comes: a click turns the page, a slow one too, as in the terminal.
      // The release comes back here even off the screen.
      this.leftDown = true;
      e.currentTarget.setPointerCapture(e.pointerId);
    } else if (e.button === 2) {
      this.sink.press(1);
      this.sink.wake();
    }
  }

  pointerUp(e) {
    if (e.pointerType === 'touch') {
      // A tap is a click of the left button; a swipe only moved.
      if (this.touch && !this.touch.swiped) {
        this.sink.press(0);
        this.sink.release(0);
        this.sink.wake();
      }
      this.touch = null;
      return;
    }
    if (e.button === 0) {
      if (!this.leftDown) return;
      this.leftDown = false;
      this.sink.press(0);
      this.sink.release(0);
      this.sink.wake();
    } else if (e.button === 2) {
      this.sink.release(1);
    }
  }

  pointerMove(e) {
    if (e.shiftKey) {  // selecting text: the document stays where it is
      this.last = null;
      return;
    }
    if (e.pointerType === 'touch') {
      if (!this.touch) return;
      if (!this.touch.swiped && Math.abs(e.clientY - this.touch.y) < TAP_SLOP_PIXELS &&
          Math.abs(e.clientX - this.touch.x) < TAP_SLOP_PIXELS) return;
      this.touch.swiped = true;
    }
    if (this.last === null) {
      this.last = { x: e.clientX, y: e.clientY };
      return;
    }
    const size = this.cell();
    this.rest.x += e.clientX - this.last.x;
    this.rest.y += e.clientY - this.last.y;
    this.last = { x: e.clientX, y: e.clientY };
    const rows = Math.trunc(this.rest.y / size.height);
    const cols = Math.trunc(this.rest.x / size.width);
    if (rows === 0 && cols === 0) return;
    this.rest.y -= rows * size.height;
    this.rest.x -= cols * size.width;
    this.sink.move(rows * MICKEYS_PER_ROW, cols * MICKEYS_PER_COL);
    this.sink.wake();
  }

  wheelTurned(e) {
    e.preventDefault();
    const unit = e.deltaMode === 1 ? WHEEL_NOTCH_PIXELS / 3 : e.deltaMode === 2 ? WHEEL_NOTCH_PIXELS * 8 : 1;
    this.wheel += e.deltaY * unit;
    const notches = Math.trunc(this.wheel / WHEEL_NOTCH_PIXELS);
    if (notches === 0) return;
    this.wheel -= notches * WHEEL_NOTCH_PIXELS;
    // Each notch is read as a movement of its own, as the terminal reports them.
    for (let i = 0; i < Math.abs(notches); ++i) {
      this.sink.move(Math.sign(notches) * MICKEYS_PER_ROW, 0);
      this.sink.wake();
    }
  }
}
