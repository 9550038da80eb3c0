// Both programs' web pages in Debian's Chromium, driven through playwright-core:
// the pages are served from build/web by a static server on 127.0.0.1 (or
// opened as files), and every check reads the screen's own pixels (the
// page's #picture, which #screen shows enlarged), so it sees what a user sees
// without the page's scaling in between.
// Run by run.sh with WELTBILDER_WEB_DIR set; node's test runner.
'use strict';

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { serve, launch, referenceCanvasPage, cpuShares, percent } = require('./harness.js');

const webDir = path.resolve(process.env.WELTBILDER_WEB_DIR || 'build/web');

// Colours as the canvas shows them: the VGA palette, and the two DAC entries
// the programs redefine (6-bit levels scaled to 8 bits).
//   name         red green blue
const colours = {
  black:       [0, 0, 0],
  blue:        [0, 0, 170],
  white:       [255, 255, 255],
  page_pink:   [255, 40, 210],
  light_blue:  [20, 161, 214],
  window_blue: [85, 85, 255],
};

const idle_cpu_limit = 0.002;  // of one core

async function waitUntil(check, what, timeout_ms = 15000) {
  const until = Date.now() + timeout_ms;
  let last;
  for (;;) {
    last = await check();
    if (last) return last;
    if (Date.now() > until) throw new Error(`timed out waiting until ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

let browser;
let server;
let base;

before(async () => {
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// One program's page in a context of its own. Every request it makes is
// recorded, and errors on the page fail the test that opened it.
// `url` opens another address than the served page (a file), `touch` gives
// the context a touch screen, and `prepare(page)` runs before the page loads.
async function open(name, { query = '', viewport = { width: 1000, height: 780 }, downloads = false,
                            url = null, touch = false, prepare = null } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: downloads, hasTouch: touch });
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => errors.push(e.message));
  if (prepare) await prepare(page);
  await page.goto(url || `${base}/${name}.html${query}`);
  const screen = {
    page,
    requests,
    errors,
    async close() {
      assert.deepEqual(errors, [], 'errors on the page');
      await context.close();
    },
    size: () => page.evaluate(() => {
      const c = document.getElementById('picture');
      return [c.width, c.height];
    }),
    // The colours of screen pixels [x, y], read from the canvas.
    colours: (points) => page.evaluate((points) => {
      const c = document.getElementById('picture');
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      return points.map(([x, y]) => Array.from(data.slice(4 * (y * c.width + x), 4 * (y * c.width + x) + 3)));
    }, points),
    // The share of pixels of a colour inside a screen rectangle.
    share: (colour, [x0, y0, x1, y1]) => page.evaluate(({ colour, rect }) => {
      const c = document.getElementById('picture');
      const [x0, y0, x1, y1] = [rect[0], rect[1], Math.min(rect[2], c.width), Math.min(rect[3], c.height)];
      const data = c.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let hits = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === colour[0] && data[i + 1] === colour[1] && data[i + 2] === colour[2]) ++hits;
      }
      return hits / (data.length / 4);
    }, { colour, rect: [x0, y0, x1, y1] }),
    // The page position at the centre of screen pixel (x, y)'s drawn square.
    pagePoint: (x, y) => page.evaluate(([x, y]) => {
      const c = document.getElementById('picture');
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left + (x + 0.5) * r.width / c.width, r.top + (y + 0.5) * r.height / c.height];
    }, [x, y]),
    async click(x, y) {
      const [px, py] = await this.pagePoint(x, y);
      await page.mouse.click(px, py);
    },
    async tap(x, y) {
      const [px, py] = await this.pagePoint(x, y);
      await page.touchscreen.tap(px, py);
    },
    // A finger put down at screen pixel `from`, moved in steps to `to` and
    // held there; lift() takes it away.
    async drag(from, to, steps = 10) {
      const cdp = await page.context().newCDPSession(page);
      const at = async (type, [x, y]) => {
        const [px, py] = await this.pagePoint(x, y);
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x: px, y: py }] });
      };
      await at('touchStart', from);
      for (let i = 1; i <= steps; ++i) {
        await at('touchMove', [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]);
      }
      return { lift: async () => {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await cdp.detach();
      } };
    },
    async showsMostly(colour, rect, share = 0.5) {
      return (await this.share(colour, rect)) >= share;
    },
  };
  return screen;
}

const whole = [0, 0, 640, 480];
const sameColour = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// From the title page to the desktop with its menu bar and pink page.
async function pastTitle(screen) {
  await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
  await screen.page.keyboard.press('Enter');
  await waitUntil(async () => {
    const [bar, page] = await screen.colours([[320, 5], [5, 100]]);
    return sameColour(bar, colours.white) && sameColour(page, colours.page_pink);
  }, 'the desktop with its menu bar shows');
}

// The mouse cursor's hot spot is its top-left pixel, a black outline pixel
// with the picture to its left, above and right: it marks the screen pixel
// the page mapped the mouse to.
async function cursorAt(screen, x, y) {
  const [at, left, above, right] = await screen.colours([[x, y], [x - 1, y], [x, y - 1], [x + 1, y]]);
  return sameColour(at, colours.black) && ![left, above, right].some((c) => sameColour(c, colours.black));
}

// The main thread's share of a core while the page sits still, once the
// program has had a second to settle after the last input.
async function idleCpuShare(page, seconds = 3) {
  await page.waitForTimeout(1000);
  return (await cpuShares(page, browser, seconds)).main;
}

describe('kehrwelt in the browser', () => {
  test('the title page shows in VGA blue, Return goes on to the desktop', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    assert.deepEqual(await screen.size(), [640, 480]);
    await screen.close();
  });

  test('a click on DESK opens its menu, a click on Info shows the information page', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    const box = [10, 22, 110, 95];  // where DESK's drop-down opens
    assert.ok(!(await screen.showsMostly(colours.white, box)), 'no drop-down before the click');
    await screen.click(20, 9);
    await waitUntil(() => screen.showsMostly(colours.white, box), 'DESK drops down');
    const text = [20, 40, 300, 220];  // the upper left picture, where the page is printed
    const before = await screen.share(colours.white, text);
    await screen.click(40, 68);  // "Info"
    await waitUntil(async () => (await screen.share(colours.white, text)) > before + 0.05,
                    'the information page is printed');
    await screen.page.keyboard.press('Enter');  // "Weiter ?"
    await waitUntil(async () => (await screen.share(colours.white, text)) <= before,
                    'the information page goes away after Return');
    await screen.close();
  });

  test('a click on a title and a quick move onto an entry open the menu without choosing', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    const alert = [250, 205, 390, 275];
    for (let round = 0; round < 3; ++round) {
      const [tx, ty] = await screen.pagePoint(210, 9);  // FUNKTION
      const [ex, ey] = await screen.pagePoint(260, 88);  // over "Jahreszeiten"
      await screen.page.mouse.move(tx, ty);
      await screen.page.mouse.down();
      await screen.page.waitForTimeout(100);
      // The release and the move come within one of the program's polls.
      await screen.page.mouse.up();
      await screen.page.mouse.move(ex, ey);
      await screen.page.waitForTimeout(300);
      assert.ok(await screen.showsMostly(colours.white, [210, 25, 420, 150], 0.6), 'FUNKTION stays open');
      assert.ok(!(await screen.showsMostly(colours.white, alert, 0.3)), 'no entry was chosen');
      await screen.page.keyboard.press('Escape');
      await waitUntil(async () => !(await screen.showsMostly(colours.white, [210, 25, 420, 150], 0.6)), 'Escape closes it');
    }
    await screen.close();
  });

  test('F10, arrows, Return and hot keys choose menu entries by keyboard', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    // A letter is a hot key: "_Info" in DESK.
    const text = [20, 40, 300, 220];
    const before = await screen.share(colours.white, text);
    await screen.page.keyboard.press('F10');
    await waitUntil(() => screen.showsMostly(colours.white, [10, 22, 110, 95]), 'F10 opens DESK');
    await screen.page.keyboard.press('i');
    await waitUntil(async () => (await screen.share(colours.white, text)) > before + 0.05,
                    'i shows the information page');
    await screen.page.keyboard.press('Enter');  // "Weiter ?"
    await waitUntil(async () => (await screen.share(colours.white, text)) <= before, 'the page goes away');
    // SYSTEM "Beide" draws the earth in both pictures; in the right one it
    // covers the plain blue of the empty window.
    const right = [440, 200, 520, 280];
    assert.ok(await screen.showsMostly(colours.window_blue, right, 0.95));
    await screen.page.keyboard.press('F10');
    await screen.page.keyboard.press('ArrowRight');
    await screen.page.keyboard.press('ArrowDown');
    await screen.page.keyboard.press('ArrowDown');
    await screen.page.keyboard.press('Enter');
    await waitUntil(async () => !(await screen.showsMostly(colours.window_blue, right, 0.7)),
                    'SYSTEM Beide draws the earth');
    // Both pictures: the left one has the earth's outline too.
    await waitUntil(async () => (await screen.share(colours.black, [10, 90, 310, 395])) > 0.005,
                    'the Hohlwelt is drawn beside it');
    await screen.close();
  });

  test('the mouse lands on the same screen pixel at every window size', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    // Three scales, none of them whole: 1000 x 750, 700 x 525, and the
    // same window at 1.5 device pixels a CSS pixel, where the canvas must fit
    // anew (1049 x 786 device pixels) without the window changing size.
    const cases = [
      { width: 1000, height: 780, ratio: 1 },
      { width: 701, height: 555, ratio: 1 },
      { width: 701, height: 555, ratio: 1.5 },
    ];
    const cdp = await screen.page.context().newCDPSession(screen.page);
    for (const [x, y] of [[333, 241], [101, 377]]) {
      for (const c of cases) {
        await cdp.send('Emulation.setDeviceMetricsOverride',
                       { width: c.width, height: c.height, deviceScaleFactor: c.ratio, mobile: false });
        // An emulated ratio fires neither resize nor the media query: the
        // page sees it at the next frame it draws, here the cursor's.
        await screen.page.mouse.move(5, 5);
        const box = await waitUntil(() => screen.page.evaluate(({ width, height, ratio }) => {
          const r = document.getElementById('screen').getBoundingClientRect();
          // The canvas fills the stage's largest 4:3 box, in whole device pixels.
          const stage = document.getElementById('stage');
          const areaW = Math.floor(stage.clientWidth * ratio);
          const areaH = Math.floor(stage.clientHeight * ratio);
          const wide = areaW * 3 > areaH * 4;
          const w = wide ? Math.floor(areaH * 4 / 3) : areaW;
          const h = wide ? areaH : Math.floor(areaW * 3 / 4);
          // Layout keeps CSS sizes in 1/64 pixels.
          return window.innerWidth === width && window.devicePixelRatio === ratio &&
                 Math.abs(r.width * ratio - w) < 0.05 && Math.abs(r.height * ratio - h) < 0.05 &&
                 [r.width, r.height];
        }, c), `the canvas fits ${c.width} x ${c.height} at ratio ${c.ratio}`);
        assert.ok(Math.abs(box[0] * 3 - box[1] * 4) < 4 * c.ratio, `4:3, not ${box}`);
        await screen.click(x, y);
        await waitUntil(() => cursorAt(screen, x, y),
                        `the click at ${c.width} x ${c.height}, ratio ${c.ratio}, hits pixel ${x}, ${y}`);
      }
    }
    await cdp.detach();
    await screen.close();
  });

  test('an idle page uses little CPU and draws nothing, at the title page and at the desktop', async () => {
    const screen = await open('kehrwelt');
    // Every frame the page draws passes through frameDrawn.
    const countFrames = () => screen.page.evaluate(() => {
      const page = window.weltbilder;
      if (!page.counted) {
        const drawn = page.frameDrawn;
        page.frames = 0;
        page.frameDrawn = () => { ++page.frames; drawn(); };
        page.counted = true;
      }
      return page.frames;
    });
    await countFrames();
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
    await screen.page.mouse.move(10, 10);
    await screen.page.mouse.move(20, 20);
    await waitUntil(async () => (await countFrames()) > 0, 'the moved cursor is drawn');
    await screen.page.waitForTimeout(300);
    let before = await countFrames();
    const atTitle = await idleCpuShare(screen.page);
    const framesAtTitle = (await countFrames()) - before;
    await pastTitle(screen);
    await screen.page.waitForTimeout(300);
    before = await countFrames();
    const atDesktop = await idleCpuShare(screen.page);
    const framesAtDesktop = (await countFrames()) - before;
    console.log(`idle CPU: ${percent(atTitle)} of a core at the title page, ${percent(atDesktop)} at the desktop`);
    assert.ok(atTitle < idle_cpu_limit, `title page: ${atTitle}`);
    assert.ok(atDesktop < idle_cpu_limit, `desktop: ${atDesktop}`);
    assert.deepEqual([framesAtTitle, framesAtDesktop], [0, 0], 'frames drawn while nothing changed');
    await screen.close();
  });

  test('Pause holds the machine: keys wait until it goes on', async () => {
    const screen = await open('kehrwelt');
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
    await screen.page.keyboard.press('Pause');
    await waitUntil(async () => /Angehalten/.test(await screen.page.textContent('#state')), 'the page says it is paused');
    await screen.page.keyboard.press('Enter');
    await screen.page.waitForTimeout(500);
    assert.ok(await screen.showsMostly(colours.blue, whole), 'Return while paused is not taken');
    await screen.page.click('#pause');
    await waitUntil(async () => (await screen.page.textContent('#state')) === '', 'the page goes on');
    await pastTitle(screen);
    await screen.close();
  });

  test('F12 downloads the screen as a PNG of its own size', async () => {
    const screen = await open('kehrwelt', { downloads: true });
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
    const [download] = await Promise.all([screen.page.waitForEvent('download'), screen.page.keyboard.press('F12')]);
    assert.match(download.suggestedFilename(), /^kehrwelt-\d{8}-\d{6}\.png$/);
    const png = fs.readFileSync(await download.path());
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [640, 480]);
    await screen.close();
  });

  // A finger's taps are recorded as the mouse's clicks are.
  for (const [input, touch] of [['the mouse', false], ['taps', true]]) {
    test(`a scene recorded with the record button and ${input} plays back on a new page to the same screen`, async () => {
      const first = await open('kehrwelt', { downloads: true, touch });
      await waitUntil(() => first.showsMostly(colours.blue, whole), 'the title page shows');
      // The bar's buttons are pressed without moving the mouse, which would
      // move the program's cursor as well.
      const press = (page, id) => page.evaluate((id) => document.getElementById(id).click(), id);
      await press(first.page, 'record-scene');
      await pastTitle(first);
      // SYSTEM "Beide", then FUNKTION "Linie" and its " Löschen ?" JA.
      for (const [x, y] of [[96, 8], [100, 69], [176, 8], [200, 29]]) {
        await (touch ? first.tap(x, y) : first.click(x, y));
        await first.page.waitForTimeout(300);
      }
      await first.page.keyboard.press('Enter');
      await first.page.waitForTimeout(1000);
      const [download] = await Promise.all([first.page.waitForEvent('download'), press(first.page, 'record-scene')]);
      assert.equal(download.suggestedFilename(), 'kehrwelt-szene-1.script');
      // Kept apart: the download goes with its page.
      const scene = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-')), 'kehrwelt-szene-1.script');
      await download.saveAs(scene);
      const text = fs.readFileSync(scene, 'utf8');
      assert.match(text, /^# kehrwelt \S+ scene, recorded with --adapter vga/);
      assert.match(text, /^(press|click) \d+ \d+$/m, 'the presses are in the scene');
      // The screen's own pixels, which the page keeps at the screen's size.
      const pixels = (screen) => screen.page.evaluate(() => {
        const c = document.getElementById('picture');
        return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');
      });
      const recorded = await pixels(first);
      await first.close();

      // Opening starts the program anew with the scene, from the open button
      // or a file dropped on the page.
      const ways = {
        'open button': (page) => page.setInputFiles('#scene-file', scene),
        'drop': (page) => page.evaluate((text) => {
          const data = new DataTransfer();
          data.items.add(new File([text], 'kehrwelt-szene-1.script', { type: 'text/plain' }));
          document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
        }, text),
      };
      for (const [way, openScene] of Object.entries(ways)) {
        const second = await open('kehrwelt');
        await waitUntil(() => second.showsMostly(colours.blue, whole), 'the title page shows');
        await Promise.all([second.page.waitForNavigation(), openScene(second.page)]);
        await waitUntil(async () => (await pixels(second)) === recorded, `the scene opened by ${way} shows the same screen`, 30000);
        await second.close();
      }
      fs.rmSync(path.dirname(scene), { recursive: true });
    });
  }

  test('a hardcopy downloads the printout as a PNG of the paper', async () => {
    const screen = await open('kehrwelt', { downloads: true });
    await pastTitle(screen);
    const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
    // SERVICE "Hardcopy", the 24-pin printer, "24x180 VGA/EGA", not inverted.
    await keys(['F10', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'Enter']);
    await waitUntil(() => screen.showsMostly(colours.white, [260, 242, 380, 278], 0.6), 'the printer question shows');
    await keys(['ArrowDown', 'Enter']);
    await waitUntil(() => screen.showsMostly(colours.white, [260, 160, 380, 360], 0.6), 'the mode question shows');
    await keys([...Array(10).fill('ArrowDown'), 'Enter']);
    await screen.page.waitForTimeout(300);
    await keys(['ArrowDown', 'Enter']);
    // The rectangle: the whole screen below the menu bar, corner to corner,
    // once the program has waited out the click that chose (20 ticks).
    await screen.page.waitForTimeout(1500);
    const download = screen.page.waitForEvent('download', { timeout: 60000 });
    await screen.click(0, 19);
    await screen.page.waitForTimeout(300);
    await screen.click(639, 479);
    const printout = await download;
    assert.equal(printout.suggestedFilename(), 'kehrwelt-hardcopy-1.png');
    const png = fs.readFileSync(await printout.path());
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    // Eight inches of print line at 360 dots an inch; the paper fed for the
    // screen's 460 rows and the lines after them.
    assert.equal(png.readUInt32BE(16), 2880);
    assert.ok(png.readUInt32BE(20) > 1000, `${png.readUInt32BE(20)} rows of paper`);
    // The program says where the picture went.
    await waitUntil(() => screen.showsMostly(colours.white, [240, 200, 400, 280], 0.5), 'the message box shows');
    await screen.close();
  });

  test('F11 asks for full screen and leaves it again', async () => {
    const screen = await open('kehrwelt');
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
    await screen.page.keyboard.press('F11');
    await waitUntil(() => screen.page.evaluate(() => document.fullscreenElement !== null), 'full screen');
    assert.ok(!(await screen.page.isVisible('#bar')), 'the bar hides in full screen');
    await screen.page.keyboard.press('F11');
    await waitUntil(() => screen.page.evaluate(() => document.fullscreenElement === null), 'back in the window');
    await screen.close();
  });

  test('Quit shows "Programm beendet" with a link to start again', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    await screen.click(20, 9);
    await waitUntil(() => screen.showsMostly(colours.white, [10, 22, 110, 95]), 'DESK drops down');
    await screen.click(40, 28);  // "Quit"
    await waitUntil(() => screen.page.isVisible('text=Programm beendet'), 'the end page shows');
    assert.ok(!(await screen.page.isVisible('#screen')));
    await screen.page.click('#again');
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the program starts again at its title page');
    await screen.close();
  });

  test('?adapter=ega gives the 640 x 350 screen once its question is answered', async () => {
    const screen = await open('kehrwelt', { query: '?adapter=ega' });
    // EGA or VGA cannot be told apart: the program asks which screen it has.
    const question = [240, 170, 400, 200];
    await waitUntil(() => screen.showsMostly(colours.white, question, 0.3), 'the question shows');
    await screen.page.keyboard.press('Enter');  // "EGA"
    await waitUntil(() => screen.showsMostly(colours.blue, [0, 0, 640, 350]), 'the title page shows');
    assert.deepEqual(await screen.size(), [640, 350]);
    await screen.close();
  });

  test('a bad value in the address is shown on the page and nothing starts', async () => {
    const screen = await open('kehrwelt', { query: '?adapter=xga' });
    await waitUntil(() => screen.page.isVisible('#message'), 'the message shows');
    assert.match(await screen.page.textContent('#message'), /Adresse.*--adapter takes vga, .*"xga"/);
    await screen.page.waitForTimeout(300);
    assert.ok(await screen.showsMostly(colours.black, whole, 1), 'the screen stays dark');
    await screen.close();
  });

  // On the 320 x 200 CGA screen the information page waits 20 ticks of the
  // machine's clock (1.1 s) before its "Weiter ?": the page measures that
  // wait on the wall clock, between the text appearing and the prompt.
  for (const { query, seconds } of [{ query: '', seconds: 20 / 18.2 }, { query: '&speed=2', seconds: 10 / 18.2 }]) {
    test(`20 ticks take ${seconds.toFixed(2)} s of wall time with ?adapter=cga${query}`, async () => {
      const screen = await open('kehrwelt', { query: `?adapter=cga${query}` });
      // Asked before any graphics mode is set, in the middle of the screen.
      await waitUntil(async () => {
        const [w, h] = await screen.size();
        return (await screen.share(colours.black, [w / 2 - 40, h / 2 - 10, w / 2 + 40, h / 2 + 10])) < 0.9;
      }, 'the resolution question shows');
      await screen.page.keyboard.press('ArrowDown');  // "320x200"
      await screen.page.keyboard.press('Enter');
      await waitUntil(async () => (await screen.size())[0] === 320, 'the 320 x 200 screen');
      await screen.page.keyboard.press('Enter');  // past the title page, red on this screen
      await waitUntil(async () => sameColour((await screen.colours([[300, 5]]))[0], colours.white), 'the menu bar shows');
      await screen.click(10, 5);  // DESK
      await waitUntil(() => screen.showsMostly(colours.white, [30, 17, 80, 40]), 'DESK drops down');
      const [ix, iy] = await screen.pagePoint(20, 33);  // "Info"
      await screen.page.mouse.move(ix, iy);
      await screen.page.waitForTimeout(300);
      const measured = screen.page.evaluate(({ text, prompt }) => new Promise((resolve) => {
        const c = document.getElementById('picture');
        const ctx = c.getContext('2d');
        const signature = ([x0, y0, x1, y1]) => {
          const d = ctx.getImageData(x0, y0, x1 - x0, y1 - y0).data;
          let h = 0;
          for (let i = 0; i < d.length; ++i) h = (h * 31 + d[i]) | 0;
          return h;
        };
        const text0 = signature(text);
        const prompt0 = signature(prompt);
        const start = performance.now();
        let textAt = null;
        const timer = setInterval(() => {
          const now = performance.now();
          if (textAt === null && signature(text) !== text0) textAt = now;
          if (textAt !== null && signature(prompt) !== prompt0) {
            clearInterval(timer);
            resolve((now - textAt) / 1000);
          } else if (now - start > 10000) {
            clearInterval(timer);
            resolve(null);
          }
        }, 5);
      }), { text: [100, 25, 300, 45], prompt: [10, 176, 90, 190] });
      await screen.page.mouse.down();
      await screen.page.mouse.up();
      const wait = await measured;
      assert.ok(wait !== null, 'the prompt came');
      console.log(`20 ticks${query}: ${wait.toFixed(3)} s of wall time (${seconds.toFixed(3)} s expected)`);
      assert.ok(wait > seconds * 0.9 && wait < seconds + 0.25, `${wait} s`);
      await screen.close();
    });
  }

  test('the page loads its one file, asks for nothing after and makes its icon itself', async () => {
    const screen = await open('kehrwelt');
    await pastTitle(screen);
    const loaded = screen.requests.length;
    await screen.click(20, 9);
    await screen.page.keyboard.press('Escape');
    await screen.page.waitForTimeout(500);
    assert.deepEqual(screen.requests.slice(0, loaded).sort(),
                     ['kehrwelt.html'].map((f) => `${base}/${f}`));
    assert.equal(screen.requests.length, loaded, 'no requests after loading');
    // The tab shows the program's icon, made on the page from the program.
    assert.match(await screen.page.getAttribute('link[rel=icon]', 'href'), /^data:image\/png;base64,/);
    await screen.close();
  });

  test('a page whose WebAssembly is missing says what failed and what to do, in the page\'s language', async () => {
    // The page as a build that keeps its WebAssembly beside it would be,
    // with that file gone.
    const prepare = (page) => page.route('**/kehrwelt.html*', async (route) => {
      const response = await route.fetch();
      const whole = await response.text();
      const body = whole.replace(/wasmBinaryFile="data:[^"]*"/, 'wasmBinaryFile="kehrwelt.wasm"');
      assert.notEqual(body, whole, 'the page holds its WebAssembly');
      await route.fulfill({ response, body });
    });
    //  query        what it says                                                        and not
    const cases = [
      ['',           [/kehrwelt konnte nicht geladen werden: Der Programmcode \(WebAssembly\) fehlt/, /Seite neu laden/],
                     /could not be loaded/],
      ['?lang=en',   [/kehrwelt could not be loaded: The program's code \(WebAssembly\) is missing/, /reload the page/],
                     /konnte nicht/],
    ];
    for (const [query, said, other] of cases) {
      const screen = await open('kehrwelt', { query, prepare });
      await waitUntil(() => screen.page.isVisible('#message'), 'the message shows');
      const text = await screen.page.textContent('#message');
      for (const pattern of said) assert.match(text, pattern);
      assert.doesNotMatch(text, other, 'one language');
      assert.match(text, /fetching of the wasm failed/, 'the browser\'s own words');
      assert.equal(await screen.page.textContent('#state'), '', 'it no longer says it is loading');
      // The browser's own report of the abort is expected here.
      assert.ok(screen.errors.every((e) => /wasm/.test(e)), screen.errors.join('\n'));
      screen.errors.length = 0;
      await screen.close();
    }
  });

  test('?lang=en and the page\'s language menu give the English edition, page and program alike', async () => {
    // The page's texts and tooltips as a user reads them.
    const pageTexts = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#bar [data-text]'))
      .map((e) => `${(e.querySelector('span') || e).textContent} | ${e.title}`).join('\n'));
    const german = await open('kehrwelt', { query: '?adapter=vga' });
    await waitUntil(() => german.showsMostly(colours.blue, whole), 'the German title page shows');
    assert.equal(await german.page.getAttribute('html', 'lang'), 'de');
    const germanBar = await pageTexts(german.page);
    assert.match(germanBar, /Vollbild \(F11\)/);
    // Both tables have every text.
    const keys = await german.page.evaluate(() => Object.keys(window.pageTexts.tables.de).sort().join(' ') ===
                                                   Object.keys(window.pageTexts.tables.en).sort().join(' '));
    assert.ok(keys, 'the German and the English table have the same texts');
    const germanTitle = await german.share(colours.white, whole);
    // The language menu loads the page anew in English and keeps the screen.
    await german.page.selectOption('#lang', 'en');
    await german.page.waitForURL(/lang=en/);
    assert.match(german.page.url(), /adapter=vga/);
    const english = german;
    await waitUntil(() => english.showsMostly(colours.blue, whole), 'the English title page shows');
    assert.equal(await english.page.getAttribute('html', 'lang'), 'en');
    const englishBar = await pageTexts(english.page);
    assert.match(englishBar, /Full screen \(F11\) \| Full screen on and off/);
    assert.match(englishBar, /Record scene/);
    for (const word of ['Vollbild', 'Bild speichern', 'Szene', 'Bildschirm', 'Tempo', 'Übersicht', 'Grafikkarte']) {
      assert.ok(!englishBar.includes(word), `no German "${word}" on the English page:\n${englishBar}`);
    }
    assert.equal(await english.page.textContent('a[data-text=overview]'), 'Overview');
    // The program itself speaks English: its title page is another picture.
    await waitUntil(async () => (await english.share(colours.white, whole)) !== germanTitle,
                    'the English title page differs from the German one');
    // The speed menu keeps the language.
    await english.page.selectOption('#speed', '2');
    await english.page.waitForURL(/speed=2/);
    assert.match(english.page.url(), /lang=en/);
    assert.equal(await english.page.getAttribute('html', 'lang'), 'en');
    await english.close();
  });

  test('taps on a touch screen choose DESK Info and run FUNKTION Linie to its end, which then sits idle', async () => {
    const screen = await open('kehrwelt', { touch: true });
    await pastTitle(screen);
    const text = [20, 40, 300, 220];
    const before = await screen.share(colours.white, text);
    await screen.tap(20, 9);  // DESK
    await waitUntil(() => screen.showsMostly(colours.white, [10, 22, 110, 95]), 'DESK drops down');
    await screen.tap(40, 68);  // "Info"
    await waitUntil(async () => (await screen.share(colours.white, text)) > before + 0.05,
                    'the information page is printed');
    await screen.page.keyboard.press('Enter');  // "Weiter ?"
    // The cursor stays where the finger was, on the page's place.
    await waitUntil(async () => (await screen.share(colours.white, text)) <= before + 0.01, 'the page goes away');

    // An alert box's button, and the white box around it, as each alert of
    // the demonstration shows them; a tap answers it once it has come.
    const box = [150, 195, 490, 285];
    const signature = () => screen.page.evaluate(([x0, y0, x1, y1]) => {
      const d = document.getElementById('picture').getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let h = 0;
      for (let i = 0; i < d.length; ++i) h = (h * 31 + d[i]) | 0;
      return h;
    }, box);
    const buttonShows = async (x) => {
      const [button, around] = await screen.colours([[x, 252], [x, 246]]);
      return sameColour(button, colours.black) && sameColour(around, colours.white);
    };
    let last = await signature();
    const answer = async (x, what) => {
      await waitUntil(async () => (await signature()) !== last && (await buttonShows(x)), what);
      last = await signature();
      await screen.tap(x, 260);
    };
    await screen.tap(86, 9);  // SYSTEM
    await waitUntil(() => screen.showsMostly(colours.white, [62, 20, 164, 78]), 'SYSTEM drops down');
    await screen.tap(100, 68);  // "Beide"
    await waitUntil(async () => (await screen.share(colours.black, [10, 90, 310, 395])) > 0.005, 'both worlds are drawn');
    last = await signature();
    await screen.tap(168, 9);  // FUNKTION
    await waitUntil(() => screen.showsMostly(colours.white, [134, 20, 428, 158]), 'FUNKTION drops down');
    await screen.tap(170, 28);  // "Linie"
    await answer(291, '"Löschen ?" asks');  // JA
    await answer(319, 'the first message shows');
    await answer(319, '"Definiere Startpunkt" shows');
    await screen.page.waitForTimeout(300);
    await screen.tap(602, 95);  // the start, above the earth
    await answer(319, 'the direction is asked for');
    await screen.page.waitForTimeout(300);
    await screen.tap(562, 105);  // the direction, down onto the earth
    // "Rechnung beendet!": the alert as wide as its words, its double border
    // at x 223 and 225 on the left and 416 on the right.
    await waitUntil(async () => {
      const [l1, gap, l2, r, inside] = await screen.colours([[223, 240], [224, 240], [225, 240], [416, 240], [226, 276]]);
      return (await buttonShows(319)) && [l1, l2, r].every((c) => sameColour(c, colours.black)) &&
             [gap, inside].every((c) => sameColour(c, colours.white));
    }, '"Rechnung beendet!" shows', 30000);
    const idle = await idleCpuShare(screen.page);
    console.log(`idle CPU at the finished demonstration: ${percent(idle)} of a core`);
    assert.ok(idle < idle_cpu_limit, `finished demonstration: ${idle}`);
    await screen.close();
  });

  test('a finger dragged over the picture moves the crosshair of "Maus ein", and a tap ends it', async () => {
    const screen = await open('kehrwelt', { touch: true });
    await pastTitle(screen);
    const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
    // SYSTEM "Normalwelt": with one world the crosshair needs no choice of it.
    await keys(['F10', 'ArrowRight', 'ArrowDown', 'Enter']);
    await screen.page.waitForTimeout(1500);
    await screen.tap(255, 9);  // SERVICE
    await waitUntil(() => screen.showsMostly(colours.white, [222, 20, 330, 98]), 'SERVICE drops down');
    await screen.tap(240, 88);  // "Maus ein"
    // The crosshair blinks: a white column through the whole screen, shown
    // one tick in four.
    const crosshairAt = (x) => waitUntil(() => screen.showsMostly(colours.white, [x, 30, x + 1, 470], 0.9),
                                         `the crosshair shows at column ${x}`);
    // It shows while the mouse is over the Normalwelt, the right half.
    const finger = await screen.drag([400, 300], [500, 350]);
    await crosshairAt(500);
    await finger.lift();
    const again = await screen.drag([500, 350], [450, 250]);
    await crosshairAt(450);
    await again.lift();
    await screen.tap(450, 250);
    await screen.page.waitForTimeout(1000);
    assert.ok(!(await screen.showsMostly(colours.white, [450, 30, 451, 470], 0.9)), 'no crosshair after the tap');
    await screen.close();
  });

  test('opened from a copy of the site on disk, the index and both programs work without a server', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-site-'));
    try {
      fs.cpSync(webDir, copy, { recursive: true });
      for (const name of ['kehrwelt', 'sonnbahn']) {
        const screen = await open(name, { url: pathToFileURL(path.join(copy, 'index.html')).href });
        const picture = screen.page.locator(`#${name} img`);
        assert.ok(await picture.evaluate((img) => img.complete && img.naturalWidth === 640), 'the picture loads');
        await screen.page.click(`h2 a:text-is("${name}")`);
        await screen.page.waitForURL(/\.html$/);
        assert.equal(new URL(screen.page.url()).protocol, 'file:');
        await pastTitle(screen);
        await screen.close();
      }
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
});

describe('sonnbahn in the browser', () => {
  test('the title page shows in VGA blue, Return goes on to the desktop', async () => {
    const screen = await open('sonnbahn');
    await pastTitle(screen);
    await screen.close();
  });

  test('after SYSTEM Beide and "Planeten und Bahnen" the Earth moves on within a second', async () => {
    const screen = await open('sonnbahn');
    await pastTitle(screen);
    const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
    await keys(['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    // The Earth's symbol is the one thing in its colour (VGA blue) in the
    // heliocentric picture on the left.
    const earth = () => screen.page.evaluate(({ colour, rect }) => {
      const c = document.getElementById('picture');
      const [x0, y0, x1, y1] = rect;
      const data = c.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let n = 0;
      let sx = 0;
      let sy = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== colour[0] || data[i + 1] !== colour[1] || data[i + 2] !== colour[2]) continue;
        const p = i / 4;
        sx += x0 + (p % (x1 - x0));
        sy += y0 + Math.floor(p / (x1 - x0));
        ++n;
      }
      return n > 20 ? [sx / n, sy / n] : null;
    }, { colour: colours.blue, rect: [10, 36, 318, 470] });
    const start = await waitUntil(earth, 'the Earth shows in the heliocentric picture');
    await screen.page.waitForTimeout(1000);
    const later = await earth();
    assert.ok(later !== null, 'the Earth is still there');
    const moved = Math.hypot(later[0] - start[0], later[1] - start[1]);
    console.log(`the Earth moved ${moved.toFixed(1)} pixels in one second`);
    assert.ok(moved > 20, `moved ${moved} pixels`);
    await screen.close();
  });

  // Beside a page that puts a whole 640 x 480 picture into its canvas at
  // every frame, in the same window at twice the screen's size. On a quiet
  // machine the planets' animation costs at most a tenth more over all the
  // browser's processes and half as much again on the page's main thread
  // (bench/web_cpu.sh measures that); here, among the other tests running
  // at once, the check has room for their load and still fails a page that
  // draws every frame whole (2.7 times on the main thread).
  test('the animation costs little more than a plain canvas redrawn every frame', async () => {
    const viewport = { width: 1280, height: 990 };  // the screen twice over, with the bar below
    const screen = await open('sonnbahn', { viewport });
    await pastTitle(screen);
    const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
    await keys(['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    await screen.page.waitForTimeout(1000);
    // Three rounds, each the plain canvas and then the animation, so a change
    // in the machine's other load weighs on both alike, and the middle ratio
    // of the three counts; the paused animation sleeps while the plain canvas
    // runs.
    const rounds = [];
    for (let round = 0; round < 3; ++round) {
      await screen.page.keyboard.press('Pause');
      const context = await browser.newContext({ viewport });
      const plain = await context.newPage();
      await plain.goto(`${base}/index.html`);
      await plain.setContent(referenceCanvasPage);
      await plain.waitForTimeout(500);
      const reference = await cpuShares(plain, browser, 3);
      await context.close();
      await screen.page.keyboard.press('Pause');
      await screen.page.waitForTimeout(500);
      const animation = await cpuShares(screen.page, browser, 3);
      rounds.push({ main: animation.main / reference.main, all: animation.all / reference.all });
      console.log(`animating: ${percent(animation.main)} main thread, ${percent(animation.all)} all processes; ` +
                  `the plain canvas ${percent(reference.main)}, ${percent(reference.all)}`);
    }
    const middle = (key) => rounds.map((r) => r[key]).sort((a, b) => a - b)[1];
    const main = middle('main');
    const all = middle('all');
    console.log(`animating: the middle of three rounds, ${main.toFixed(2)} x on the main thread and ` +
                `${all.toFixed(2)} x over all processes`);
    assert.ok(all <= 1.4, `all processes: ${all.toFixed(2)} x the plain canvas`);
    assert.ok(main <= 2.0, `main thread: ${main.toFixed(2)} x the plain canvas`);
    await screen.close();
  });
});

describe('the index page', () => {
  test('names both programs in German and English and links to them', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}/`);
    assert.equal(await page.getAttribute('html', 'lang'), 'de');
    assert.ok(await page.locator('[lang=en]').count() > 0, 'an English part');
    for (const name of ['kehrwelt', 'sonnbahn']) {
      assert.equal(await page.getAttribute(`h2 a:text-is("${name}")`, 'href'), `${name}.html`);
      // The English edition beside the German one.
      assert.equal(await page.getAttribute(`#${name} [lang=en] a.edition`, 'href'), `${name}.html?lang=en`);
    }
    await context.close();
  });

  // The screen each adapter gives once Return has answered its first
  // question (EGA, CGA) or passed the title page.
  //   adapter     screen after one Return
  const adapters = [
    ['vga',      [640, 480]],
    ['ega',      [640, 350]],
    ['cga',      [640, 200]],
    ['hercules', [720, 348]],
  ];
  for (const [adapter, size] of adapters) {
    test(`the index's ${adapter} link and the page's own menu open the ${adapter} screen`, async () => {
      const screen = await open('kehrwelt', { url: `${base}/index.html` });
      await screen.page.click(`#kehrwelt a[href="kehrwelt.html?adapter=${adapter}"]`);
      await screen.page.waitForURL(new RegExp(`adapter=${adapter}$`));
      const opened = async () => {
        await waitUntil(() => screen.page.evaluate(() => document.getElementById('state').textContent === ''),
                        'the first picture is drawn');
        await screen.page.waitForTimeout(500);
        await screen.page.keyboard.press('Enter');
        await waitUntil(async () => String(await screen.size()) === String(size), `the ${size.join(' x ')} screen`);
        assert.equal(await screen.page.inputValue('#adapter'), adapter, 'the menu shows the adapter');
      };
      await opened();
      // The menu beside the buttons loads the page anew with another adapter
      // and keeps the speed.
      const other = adapter === 'vga' ? 'hercules' : 'vga';
      await screen.page.selectOption('#speed', '2');
      await screen.page.waitForURL(/speed=2/);
      await screen.page.selectOption('#adapter', other);
      await screen.page.waitForURL(new RegExp(`adapter=${other}&speed=2$|speed=2&adapter=${other}$`));
      await waitUntil(() => screen.page.evaluate(() => document.getElementById('state').textContent === ''),
                      'the first picture is drawn');
      assert.equal(await screen.page.inputValue('#speed'), '2');
      await screen.close();
    });
  }
});
