// node page_run.mjs PAGE.html [--tail " /s"] [--display color|mono] [--] TOKEN...
// Shows the page in headless chromium, types the key script into it as a
// reader would, and prints what the page shows as selfdoc run's JSON dump
// (without stdout, which a page does not show; with print_jobs).
import { launchBrowser, pageUrl, runPage } from './page_driver.mjs';

const args = process.argv.slice(2);
const options = { tail: '', display: 'color' };
const tokens = [];
let file = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--') { tokens.push(...args.slice(i + 1)); break; }
  if (args[i] === '--tail' || args[i] === '--display') { options[args[i].slice(2)] = args[++i]; continue; }
  if (file === null) file = args[i]; else tokens.push(args[i]);
}
if (file === null) {
  console.error('usage: node page_run.mjs PAGE.html [--tail TAIL] [--display color|mono] [--] TOKEN...');
  process.exit(2);
}
const browser = await launchBrowser();
try {
  const dump = await runPage(browser, pageUrl(file, options), tokens);
  process.stdout.write(JSON.stringify(dump, null, 2) + '\n');
} finally {
  await browser.close();
}
