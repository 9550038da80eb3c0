// The web pages' CPU cost in Chromium beside a plain canvas animation: a
// blank page, a page that puts a 640 x 480 picture into its canvas at every
// frame, kehrwelt idle at its title page and at the desktop, and sonnbahn
// animating its planets, in a window where the screen is shown at 1.5625
// times its size (1000 x 780) and in one where it is shown at twice its size
// (1280 x 990). Prints a share of one core for the page's main thread and for
// all the browser's processes, each over SECONDS (5).
// Usage: bench/web_cpu.sh [SECONDS]   (make web first)
'use strict';

const path = require('node:path');
const { serve, launch, referenceCanvasPage, cpuShares, percent } = require(path.join(__dirname, '../tests/web/harness.js'));

const webDir = path.resolve(process.env.WELTBILDER_WEB_DIR || 'build/web');
const seconds = Number(process.argv[2] || 5);
const wide = { width: 1000, height: 780 };
const twice = { width: 1280, height: 990 };

async function sleep(ms) { await new Promise((resolve) => setTimeout(resolve, ms)); }

// The program's page once it has drawn its first frame.
async function program(browser, url, viewport = wide) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => {
    // The screen's own pixels (#picture; an older page had only #screen).
    const c = document.getElementById('picture') || document.getElementById('screen');
    const d = c.getContext('2d').getImageData(320, 240, 1, 1).data;
    return d[2] === 170;  // the title page's blue
  }, null, { timeout: 20000 });
  return page;
}

async function keys(page, list) {
  for (const k of list) await page.keyboard.press(k);
}

(async () => {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  const rows = [];
  // A second and a half to settle: an idle page goes quiet after half a
  // second of machine time without a change.
  const measure = async (name, page) => {
    await sleep(1500);
    rows.push([name, await cpuShares(page, browser, seconds)]);
    await page.context().close();
  };

  let context = await browser.newContext({ viewport: wide });
  let page = await context.newPage();
  await page.goto(`${base}/index.html`);
  await page.setContent('<!doctype html><title>blank</title>');
  await measure('blank page', page);

  for (const [label, viewport] of [['1000 x 780', wide], ['1280 x 990', twice]]) {
    context = await browser.newContext({ viewport });
    page = await context.newPage();
    await page.goto(`${base}/index.html`);
    await page.setContent(referenceCanvasPage);
    await measure(`640 x 480 canvas, ${label}`, page);
  }

  page = await program(browser, `${base}/kehrwelt.html`);
  await measure('kehrwelt, title page', page);

  page = await program(browser, `${base}/kehrwelt.html`);
  await page.keyboard.press('Enter');
  await sleep(1500);
  await measure('kehrwelt, desktop', page);

  for (const [label, viewport] of [['1000 x 780', wide], ['1280 x 990', twice]]) {
    page = await program(browser, `${base}/sonnbahn.html`, viewport);
    await page.keyboard.press('Enter');
    await sleep(1000);
    await keys(page, ['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(page, ['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    await measure(`sonnbahn animating, ${label}`, page);
  }

  await browser.close();
  server.close();

  // Each row beside the canvas in the same window (the first one for the rest).
  const canvasIn = (name) => rows.find(([n]) => n.startsWith('640') && n.endsWith(name.slice(-10)))
                          || rows.find(([n]) => n.startsWith('640'));
  console.log(`CPU over ${seconds} s, share of one core          main thread   all processes`);
  for (const [name, s] of rows) {
    const reference = canvasIn(name)[1];
    console.log(`${name.padEnd(40)} ${percent(s.main).padStart(11)} ${percent(s.all).padStart(15)}` +
                `   (${(s.main / reference.main).toFixed(2)} x, ${(s.all / reference.all).toFixed(2)} x the canvas)`);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
