// node page_matches_run.mjs SELFDOC SOURCE_DIR
// Each key script runs twice: in the page in headless chromium, typed through
// the browser's own input events, and in `selfdoc run` on the emulated PC.
// What the page shows must be what the run dumps, field by field.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, pageUrl, runPage } from './page_driver.mjs';

const [selfdoc, sourceDir] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'selfdoc-page-'));

// The documents: the guide that selfdoc carries, a real text with sections,
// toggles and tabs; and a few lines with a tab, a toggle run and a section
// mark, short enough for /p and End to reach the end.
const SHORT_TEXT = 'A short text\n\tindented by a tab\nwith a \u03b1yellow\u03b1 run\n' +
  Array.from({ length: 40 }, (_, i) => `line ${i + 1} of the short text`).join('\n') +
  '\n\u00a0The section of F3\nlast line\n';
fs.writeFileSync(path.join(work, 'short.txt'), SHORT_TEXT);

function build(text, name) {
  const doc = path.join(work, name);
  execFileSync(selfdoc, ['build', text, '-o', doc]);
  execFileSync(selfdoc, ['build', text, '--html', '-o', `${doc}.html`]);
  return doc;
}
const DOCUMENTS = {
  guide: build(path.join(sourceDir, 'app/demo.md'), 'guide'),
  short: build(path.join(work, 'short.txt'), 'short'),
};

const CASES = [
  { name: 'the first page', doc: 'guide', tokens: [] },
  { name: 'paging', doc: 'guide', tokens: ['PgDn', 'PgDn', 'PgUp', 'Down', 'Down', 'Up'] },
  { name: 'last and first page', doc: 'guide', tokens: ['End', 'Up', 'Home', 'End'] },
  { name: 'page jump', doc: 'guide', tokens: ["'3'", 'Enter'] },
  { name: 'page jump prompt, edited', doc: 'guide', tokens: ["'2'", "'5'", 'Backspace'] },
  { name: 'page jump cancelled', doc: 'guide', tokens: ["'2'", 'Esc', 'PgDn'] },
  { name: 'find prompt', doc: 'guide', tokens: ["'F'", "'sec'"] },
  { name: 'find and highlight', doc: 'guide', tokens: ["'F'", "'section'", 'Enter'] },
  { name: 'find, repeat twice', doc: 'guide', tokens: ["'f'", "'page'", 'Enter', "'R'", "'r'"] },
  { name: 'find with F7, repeat with F8', doc: 'guide', tokens: ['F7', "'KEYS'", 'Enter', 'F8'] },
  { name: 'find with no match', doc: 'guide', tokens: ["'F'", "'zqxj'", 'Enter'] },
  { name: 'sections F2 and F3', doc: 'guide', tokens: ['F2', 'F3'] },
  { name: 'F3 in a short text', doc: 'short', tokens: ['F3'] },
  { name: 'help box', doc: 'guide', tokens: ['F1'] },
  { name: 'help box closed', doc: 'guide', tokens: ['PgDn', 'F1', 'Esc'] },
  { name: 'print prompt', doc: 'guide', tokens: ['Alt-H'] },
  { name: 'print prompt refused', doc: 'guide', tokens: ['Alt-H', "'n'"] },
  { name: 'print', doc: 'short', tokens: ['Alt-H', "'y'"] },
  { name: 'copy prompt', doc: 'guide', tokens: ['Alt-F'] },
  { name: 'copy written', doc: 'short', tokens: ['Alt-F', "'y'"] },
  { name: '/s', doc: 'guide', tail: ' /s', tokens: ['PgDn'] },
  { name: '/p pages', doc: 'short', tail: ' /p', tokens: ['Space'] },
  { name: '/p to the end', doc: 'short', tail: ' /p', tokens: ['Space', 'Space', 'Space'] },
  { name: '/c', doc: 'short', tail: ' /c', tokens: ['PgDn'] },
  { name: '/h question', doc: 'short', tail: ' /h', tokens: [] },
  { name: '/h printed', doc: 'short', tail: ' /h', tokens: ["'Y'"] },
  { name: 'an unknown switch', doc: 'short', tail: ' /x', tokens: [] },
  { name: 'monochrome', doc: 'guide', display: 'mono', tokens: ['PgDn', "'F'", "'page'", 'Enter'] },
  { name: 'monochrome help and Esc', doc: 'guide', display: 'mono', tokens: ['F1', 'Esc', 'Esc'] },
  { name: 'mouse click and right button', doc: 'guide', tokens: ['click', 'click', 'right'] },
  { name: 'mouse moved down and up', doc: 'guide', tokens: ['move:16', 'move:16', 'move:16', 'move:-16'] },
  // The page hands a press to the driver with its release, however long it
  // was held: the viewer reads a click.
  { name: 'mouse held and let go', doc: 'guide', tokens: ['PgDn', 'PgDn', 'hold', 'release', 'PgDn'],
    run: ['PgDn', 'PgDn', 'click', 'PgDn'] },
  { name: 'mouse held, moved and let go', doc: 'guide', tokens: ['hold', 'move:16', 'move:16', 'release'],
    run: ['move:16', 'move:16', 'click'] },
  { name: 'Esc ends', doc: 'guide', tokens: ['PgDn', 'Esc'] },
  { name: 'the DOS break', doc: 'guide', tokens: ['0x03'] },
];

function selfdocRun(c) {
  const args = ['run', DOCUMENTS[c.doc]];
  if (c.tail) args.push('--tail', c.tail);
  if (c.display) args.push('--display', c.display);
  args.push('--dir', work, '--', ...(c.run || c.tokens));
  return JSON.parse(execFileSync(selfdoc, args, { encoding: 'utf8' }));
}

const FIELDS = ['ended', 'exit_code', 'cursor', 'video_segment', 'border', 'blink', 'screen', 'attrs', 'printer', 'files', 'bells'];

function differences(shown, run) {
  const found = [];
  for (const field of FIELDS) {
    const a = JSON.stringify(shown[field]);
    const b = JSON.stringify(run[field]);
    if (a === b) continue;
    if (Array.isArray(run[field])) {
      run[field].forEach((row, i) => {
        if (row !== shown[field][i]) found.push(`${field}[${i}]: page ${JSON.stringify(shown[field][i])}\n${' '.repeat(field.length + 6)}run  ${JSON.stringify(row)}`);
      });
    } else {
      found.push(`${field}: page ${a}, run ${b}`);
    }
  }
  return found;
}

const browser = await launchBrowser();
let failures = 0;
try {
  for (const c of CASES) {
    const run = selfdocRun(c);
    for (const name of Object.keys(run.files)) fs.rmSync(path.join(work, name), { force: true });
    const shown = await runPage(browser, pageUrl(`${DOCUMENTS[c.doc]}.html`, c), c.tokens);
    const found = differences(shown, run);
    const jobs = run.printer === '' ? 0 : 1;  // every script prints at most once
    if (shown.print_jobs !== jobs) found.push(`print jobs: ${shown.print_jobs}, not ${jobs}`);
    if (found.length === 0) {
      console.log(`ok      ${c.name}`);
    } else {
      ++failures;
      console.log(`FAILED  ${c.name} (${c.tokens.join(' ')})\n  ${found.join('\n  ')}`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? `all ${CASES.length} scripts show alike` : `${failures} of ${CASES.length} scripts differ`);
process.exit(failures === 0 ? 0 : 1);
