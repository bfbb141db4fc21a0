// The machine's screen as the page shows it: video memory is the model, the
// grid of 25 rows its view, redrawn only where a row changed. A row is real
// text (runs of cells of one look, each a span of its glyphs), so it can be
// selected, found and read aloud; a glyph is always text content, never markup.
// A run's classes name its look: f0-f15 the foreground, b0-b15 the
// background, k blinking; the border is the frame's background class.

class ScreenView {
  constructor(frame, glyphs) {
    this.frame = frame;
    this.screen = frame.querySelector('#screen');
    this.cursorBox = frame.querySelector('#cursor');
    this.glyphs = glyphs;
    this.rows = [];
    for (let row = 0; row < ROWS; ++row) {
      const div = document.createElement('div');
      div.className = 'row';
      this.screen.appendChild(div);
      this.rows.push(div);
    }
    this.shown = new Uint8Array(ROWS * COLS * 2);
    this.shownBlink = null;
    this.shownMono = null;
  }

  // What a run of cells in `attr` looks like: with blinking on, bit 7 blinks
  // the foreground; with it off, bit 7 is the bright half of the background.
  static lookOf(attr, blink) {
    const bit7 = (attr & 0x80) !== 0;
    const bg = ((attr >> 4) & 7) | (bit7 && !blink ? 8 : 0);
    return `f${attr & 15} b${bg}` + (bit7 && blink ? ' k' : '');
  }

  draw(machine) {
    const blink = machine.blink();
    const all = blink !== this.shownBlink || machine.monochrome !== this.shownMono;
    this.shownBlink = blink;
    this.shownMono = machine.monochrome;
    this.screen.classList.toggle('mono', machine.monochrome);
    this.screen.classList.toggle('blinking', blink);
    for (let row = 0; row < ROWS; ++row) {
      if (all || this.rowChanged(machine.video, row)) this.drawRow(machine.video, row, blink);
    }
    this.frame.className = `b${machine.border}`;
    this.frame.dataset.bells = machine.bells;
    this.drawCursor(machine);
  }

  rowChanged(video, row) {
    const from = row * COLS * 2;
    for (let i = from; i < from + COLS * 2; ++i) {
      if (video[i] !== this.shown[i]) return true;
    }
    return false;
  }

  drawRow(video, row, blink) {
    const from = row * COLS * 2;
    this.shown.set(video.subarray(from, from + COLS * 2), from);
    const runs = [];
    let col = 0;
    while (col < COLS) {
      const attr = video[from + col * 2 + 1];
      let text = '';
      while (col < COLS && video[from + col * 2 + 1] === attr) {
        text += this.glyphs[video[from + col * 2]];
        ++col;
      }
      const span = document.createElement('span');
      span.className = ScreenView.lookOf(attr, blink);
      span.textContent = text;
      runs.push(span);
    }
    this.rows[row].replaceChildren(...runs);
  }

  // The cursor in its shape: scan lines `start` to `end` of the cell's 8
  // (colour) or 14 (monochrome); a start line with 20h set hides it.
  drawCursor(machine) {
    const c = machine.cursor;
    const box = this.cursorBox;
    box.hidden = !machine.cursorVisible() || c.row >= ROWS || c.col >= COLS;
    box.dataset.row = c.row;
    box.dataset.col = c.col;
    box.dataset.start = c.start;
    box.dataset.end = c.end;
    const lines = machine.monochrome ? 14 : 8;
    const start = Math.min(c.start & 0x1F, lines - 1);
    const end = Math.max(Math.min(c.end & 0x1F, lines - 1), start);
    // A PC cursor takes the foreground colour of the cell it is in.
    if (!box.hidden) box.className = `f${machine.attrAt(c.row, c.col) & 15}`;
    const style = box.style;
    style.setProperty('--row', c.row);
    style.setProperty('--col', c.col);
    style.setProperty('--top', start / lines);
    style.setProperty('--height', (end - start + 1) / lines);
  }

  bell() {
    this.frame.animate([{ filter: 'invert(1)' }, { filter: 'none' }], 150);
  }
}
