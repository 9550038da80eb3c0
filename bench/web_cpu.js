// The web pages' CPU cost in Chromium beside a plain canvas animation: a
// blank page, kehrwelt idle at its title page and at the desktop, and
// sonnbahn animating its planets beside a page that puts a 640 x 480 picture
// into its canvas at every frame, in a window where the screen is shown at
// 1.5625 times its size (1000 x 780) and in one where it is shown at twice
// its size (1280 x 990). Each share is of one core, for the page's main
// thread and for all the browser's processes, over SECONDS (5).
//
// The machine may be shared, so sonnbahn and its canvas are measured ROUNDS
// times (3), in turn, and each round's ratio is taken against the canvas of
// the same round; the medians are held to the goals (main thread at most
// 1.3 times the canvas, all processes at most 1.1 times). Beside them: the
// frames the page drew a second, and whether every picture the program made
// was drawn in a frame of its own (none joined the next before the browser
// drew it). Where the page holds the picture at the box's size, a page that
// does only what the browser must do for that (a canvas of the box's size and
// one putImageData a frame of the rectangle sonnbahn changes there, with no
// program) is measured in the same rounds: the least the page can cost there.
// With --before SITE_DIR, the pages of another build (an earlier commit's
// build/web) are measured too, in the same rounds and windows, each against
// the same round's canvas (with "trace", traced beside them), so the
// figures before and after stand side by side.
// With "trace" first, it traces sonnbahn animating in each window instead
// (Chromium's tracing) and prints where its main thread's time goes: the
// self time of each kind of task and call, in milliseconds a frame.
// Usage: bench/web_cpu.sh [--before SITE_DIR] [SECONDS] [ROUNDS]   (make web first)
//        bench/web_cpu.sh trace [--before SITE_DIR] [SECONDS]
'use strict';

const os = require('node:os');
const path = require('node:path');
const { serve, launch, referenceCanvasPage, cpuShares, percent } = require(path.join(__dirname, '../tests/web/harness.js'));

const webDir = path.resolve(process.env.WELTBILDER_WEB_DIR || 'build/web');
const tracing = process.argv[2] === 'trace';
const args = process.argv.slice(tracing ? 3 : 2);
let beforeDir = null;
if (args[0] === '--before') {
  beforeDir = path.resolve(args[1]);
  args.splice(0, 2);
}
const seconds = Number(args[0] || (tracing ? 3 : 5));
const rounds = Number(args[1] || 3);
// Where the page holds the picture at the box's size, `changed` is the
// rectangle of the box that sonnbahn's planets change in a frame there.
const windows = [
  { label: '1000 x 780', viewport: { width: 1000, height: 780 }, box: [1000, 750], changed: [115, 170, 851, 525] },
  { label: '1280 x 990', viewport: { width: 1280, height: 990 } },
];
const goal = { main: 1.3, all: 1.1 };

// The least a page can do that holds the picture at the box's size: an
// opaque canvas of that size (shown as the page shows it, pixelated), and at
// every animation frame one putImageData of the rectangle a frame of
// sonnbahn changes, with no program at all. What the browser does for it
// bounds from below what the page can cost there.
const boxCanvasPage = ([width, height], [x, y, w, h]) => `<!doctype html>
<html><head><meta charset="utf-8"><style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
  #stage { position: fixed; left: 0; top: 0; right: 0; bottom: 30px; }
  canvas { position: absolute; width: ${width}px; height: ${height}px; image-rendering: pixelated; }
</style></head><body><div id="stage"><canvas id="screen" width="${width}" height="${height}"></canvas></div>
<script>
  const context = document.getElementById('screen').getContext('2d', {alpha: false});
  const image = new ImageData(${width}, ${height});
  const words = new Uint32Array(image.data.buffer);
  words.fill(0xff000000);
  let frame = 0;
  function draw() {
    // A small square that moves, so every frame is a new picture.
    const at = ${y} + (frame++ % ${h - 20}) * ${width} + ${x};
    for (let row = 0; row < 20; ++row) words.fill(0xff000000 | frame * 997, at + row * ${width}, at + row * ${width} + 20);
    context.putImageData(image, 0, 0, ${x}, ${y}, ${w}, ${h});
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
</script></body></html>`;

async function sleep(ms) { await new Promise((resolve) => setTimeout(resolve, ms)); }

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The program's page once it has drawn its title page.
async function program(browser, url, viewport) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => {
    // The screen's own pixels (an older page kept them in #picture).
    const c = window.weltbilder.screenCanvas ? window.weltbilder.screenCanvas()
                                             : document.getElementById('picture');
    const d = c.getContext('2d').getImageData(320, 240, 1, 1).data;
    return d[2] === 170;  // the title page's blue
  }, null, { timeout: 20000 });
  return page;
}

async function keys(page, list) {
  for (const k of list) await page.keyboard.press(k);
}

// Counts, from now on, the frames the page draws (each passes through its
// frameDrawn) and the changed pictures the program hands it (the page's
// frame queue, WebScreen of library_web.js, counts them where it can).
function startCounting(page) {
  return page.evaluate(() => {
    const shown = window.weltbilder;
    const drawn = shown.frameDrawn;
    shown.frames = 0;
    shown.frameDrawn = function () { ++shown.frames; return drawn.apply(this, arguments); };
    shown.picturesBefore = window.WebScreen && typeof window.WebScreen.pictures === 'number' ? window.WebScreen.pictures : null;
  });
}

function counted(page) {
  return page.evaluate(() => {
    const shown = window.weltbilder;
    const pictures = shown.picturesBefore === null ? null : window.WebScreen.pictures - shown.picturesBefore;
    return { frames: shown.frames, pictures };
  });
}

// The self time of each event on the page's main thread in a trace (the
// time inside it less that of the events inside it), by name.
function mainThreadSelfTimes(trace) {
  const events = trace.traceEvents || trace;
  const main = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain')
                             .map((e) => `${e.pid}:${e.tid}`));
  const threads = new Map();
  for (const e of events) {
    const thread = `${e.pid}:${e.tid}`;
    if (e.ph !== 'X' || e.dur === undefined || !main.has(thread)) continue;
    if (!threads.has(thread)) threads.set(thread, []);
    threads.get(thread).push(e);
  }
  const self = new Map();
  let frames = 0;
  for (const list of threads.values()) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const open = [];
    for (const e of list) {
      while (open.length > 0 && open[open.length - 1].ts + open[open.length - 1].dur <= e.ts) open.pop();
      if (open.length > 0) self.set(open[open.length - 1].name, (self.get(open[open.length - 1].name) || 0) - e.dur);
      self.set(e.name, (self.get(e.name) || 0) + e.dur);
      if (e.name === 'FireAnimationFrame') ++frames;
      open.push(e);
    }
  }
  return { self, frames };
}

// sonnbahn animating and the plain canvas beside it, traced in each window
// (tracing costs time of its own: the figures are for comparing).
async function trace(browser, base, beforeBase) {
  const animating = (site) => async (viewport) => {
    const page = await program(browser, `${site}/sonnbahn.html`, viewport);
    await page.keyboard.press('Enter');
    await sleep(1000);
    await keys(page, ['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(page, ['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    return page;
  };
  const pages = [
    ['sonnbahn animating', animating(base)],
    ['640 x 480 canvas', async (viewport) => {
      const page = await (await browser.newContext({ viewport })).newPage();
      await page.goto(`${base}/index.html`);
      await page.setContent(referenceCanvasPage);
      return page;
    }],
  ];
  if (beforeBase) pages.splice(1, 0, ['before: sonnbahn animating', animating(beforeBase)]);
  for (const { label, viewport } of windows) {
    for (const [name, open] of pages) {
      const page = await open(viewport);
      await sleep(1500);
      await browser.startTracing(page, { categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc'] });
      await sleep(seconds * 1000);
      const { self, frames } = mainThreadSelfTimes(JSON.parse((await browser.stopTracing()).toString()));
      await page.context().close();
      const perFrame = (us) => (us / 1000 / Math.max(frames, 1)).toFixed(3);
      const total = [...self.values()].reduce((a, b) => a + b, 0);
      console.log(`${name}, ${label}: ${frames} frames in ${seconds} s, ${perFrame(total)} ms a frame on the main thread`);
      for (const [event, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 8)) {
        console.log(`  ${perFrame(us).padStart(7)} ms  ${event}`);
      }
    }
  }
}

(async () => {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}`;
  const beforeServer = beforeDir ? await serve(beforeDir) : null;
  const beforeBase = beforeServer ? `http://127.0.0.1:${beforeServer.address().port}` : null;
  const browser = await launch();
  if (tracing) {
    await trace(browser, base, beforeBase);
    await browser.close();
    server.close();
    if (beforeServer) beforeServer.close();
    return;
  }
  const loadBefore = os.loadavg();
  // A second and a half to settle: an idle page goes quiet after half a
  // second of machine time without a change.
  const measure = async (page) => {
    await sleep(1500);
    await startCounting(page).catch(() => {});
    const shares = await cpuShares(page, browser, seconds);
    const count = await counted(page).catch(() => null);
    await page.context().close();
    return { ...shares, count };
  };

  const idle = [];
  let context = await browser.newContext({ viewport: windows[0].viewport });
  let page = await context.newPage();
  await page.goto(`${base}/index.html`);
  await page.setContent('<!doctype html><title>blank</title>');
  idle.push(['blank page', await measure(page)]);
  page = await program(browser, `${base}/kehrwelt.html`, windows[0].viewport);
  idle.push(['kehrwelt, title page', await measure(page)]);
  page = await program(browser, `${base}/kehrwelt.html`, windows[0].viewport);
  await page.keyboard.press('Enter');
  await sleep(1500);
  idle.push(['kehrwelt, desktop', await measure(page)]);

  const canvas = async (viewport, html) => {
    context = await browser.newContext({ viewport });
    page = await context.newPage();
    await page.goto(`${base}/index.html`);
    await page.setContent(html);
    return measure(page);
  };
  const sonnbahn = async (site, viewport) => {
    page = await program(browser, `${site}/sonnbahn.html`, viewport);
    await page.keyboard.press('Enter');
    await sleep(1000);
    await keys(page, ['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(page, ['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    return measure(page);
  };
  // Per window, each round's canvas and sonnbahn (and the earlier build's,
  // and the box's own canvas where the page holds the box), in an order
  // that turns by one each round.
  const measured = [['reference', (win) => canvas(win.viewport, referenceCanvasPage)],
                    ['program', (win) => sonnbahn(base, win.viewport)]];
  if (beforeBase) measured.push(['before', (win) => sonnbahn(beforeBase, win.viewport)]);
  measured.push(['floor', (win) => (win.box ? canvas(win.viewport, boxCanvasPage(win.box, win.changed)) : null)]);
  const runs = windows.map(() => []);
  for (let round = 0; round < rounds; ++round) {
    for (let w = 0; w < windows.length; ++w) {
      const run = {};
      for (let k = 0; k < measured.length; ++k) {
        const [which, measureIt] = measured[(k + round) % measured.length];
        run[which] = await measureIt(windows[w]);
      }
      runs[w].push(run);
    }
  }
  const loadAfter = os.loadavg();

  await browser.close();
  server.close();
  if (beforeServer) beforeServer.close();

  const load = (l) => l.map((v) => v.toFixed(2)).join(', ');
  console.log(`Load average (1, 5, 15 min) before: ${load(loadBefore)}; after: ${load(loadAfter)}; ${os.cpus().length} cores`);
  console.log(`CPU over ${seconds} s, share of one core                main thread   all processes`);
  for (const [name, s] of idle) {
    console.log(`${name.padEnd(46)} ${percent(s.main).padStart(11)} ${percent(s.all).padStart(15)}`);
  }
  let met = true;
  for (let w = 0; w < windows.length; ++w) {
    const list = runs[w];
    const shares = (which, key) => median(list.map((r) => r[which][key]));
    const ratios = (which, key) => list.map((r) => r[which][key] / r.reference[key]);
    const range = (values) => `${Math.min(...values).toFixed(2)}–${Math.max(...values).toFixed(2)}`;
    const label = windows[w].label;
    console.log(`${`640 x 480 canvas, ${label}`.padEnd(46)} ${percent(shares('reference', 'main')).padStart(11)} ` +
                `${percent(shares('reference', 'all')).padStart(15)}`);
    if (list[0].floor) {
      const main = median(ratios('floor', 'main'));
      const all = median(ratios('floor', 'all'));
      console.log(`${`the box's canvas, one put of ${windows[w].changed[2]} x ${windows[w].changed[3]}`.padEnd(46)} ` +
                  `${percent(shares('floor', 'main')).padStart(11)} ${percent(shares('floor', 'all')).padStart(15)}`);
      console.log(`  against the canvas, median of ${list.length}: main thread ${main.toFixed(2)} x (${range(ratios('floor', 'main'))}), ` +
                  `all processes ${all.toFixed(2)} x (${range(ratios('floor', 'all'))}): the least the page can cost here`);
    }
    const builds = beforeBase ? [['program', 'sonnbahn animating'], ['before', 'before: sonnbahn animating']]
                              : [['program', 'sonnbahn animating']];
    for (const [which, name] of builds) {
      console.log(`${`${name}, ${label}`.padEnd(46)} ${percent(shares(which, 'main')).padStart(11)} ` +
                  `${percent(shares(which, 'all')).padStart(15)}`);
      const main = median(ratios(which, 'main'));
      const all = median(ratios(which, 'all'));
      const mainMet = main <= goal.main;
      const allMet = all <= goal.all;
      // Only this build's figures are held to the goals.
      if (which === 'program') met = met && mainMet && allMet;
      console.log(`  against the canvas, median of ${list.length}: main thread ${main.toFixed(2)} x (${range(ratios(which, 'main'))}), ` +
                  `goal <= ${goal.main} x: ${mainMet ? 'met' : 'NOT met'}; all processes ${all.toFixed(2)} x ` +
                  `(${range(ratios(which, 'all'))}), goal <= ${goal.all} x: ${allMet ? 'met' : 'NOT met'}`);
      const counts = list.map((r) => r[which].count).filter((c) => c !== null);
      if (counts.length > 0) {
        const rates = counts.map((c) => c.frames / seconds);
        const rate = median(rates);
        const joined = counts.every((c) => c.pictures !== null)
          ? counts.reduce((sum, c) => sum + Math.max(0, c.pictures - c.frames), 0) : null;
        const pictures = joined === null ? 0 : counts.reduce((sum, c) => sum + c.pictures, 0);
        console.log(`  frames drawn: ${rate.toFixed(1)} a second (${range(rates)}), goal 60 ± 1: ` +
                    `${Math.abs(rate - 60) <= 1 ? 'met' : 'NOT met'}; ` +
                    (joined === null ? 'pictures not counted by this page'
                                     : `${joined} of ${pictures} pictures joined the next before they were drawn` +
                                       (joined === 0 ? ' (every step shown)' : '')));
      }
    }
  }
  console.log(met ? 'Every CPU goal met.' : 'Not every CPU goal met.');
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
