// What the browser tests of the web pages share: the site served from
// build/web by a static server on 127.0.0.1, one Chromium for the file's
// tests, one program's page in a context of its own, and the reading of the
// screen's own pixels (the page's screenCanvas, the picture the program
// composed for its canvas), so a check sees what a user sees without the
// page's scaling in between.
// Each *.test.js file requires it and calls usePages() once.
'use strict';

const { before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { serve, launch } = require('./harness.js');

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

// The server and the browser of the test file that calls usePages(): its
// tests find them here while they run.
const pages = { browser: null, server: null, base: '' };

function usePages() {
  before(async () => {
    pages.server = await serve(webDir);
    pages.base = `http://127.0.0.1:${pages.server.address().port}`;
    pages.browser = await launch();
  });
  after(async () => {
    if (pages.browser) await pages.browser.close();
    if (pages.server) pages.server.close();
  });
  return pages;
}

// One program's page in a context of its own. Every request it makes is
// recorded, and errors on the page fail the test that opened it.
// `url` opens another address than the served page (a file), `touch` gives
// the context a touch screen, and `prepare(page)` runs before the page loads.
async function open(name, { query = '', viewport = { width: 1000, height: 780 }, downloads = false,
                            url = null, touch = false, prepare = null } = {}) {
  const context = await pages.browser.newContext({ viewport, acceptDownloads: downloads, hasTouch: touch });
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => errors.push(e.message));
  if (prepare) await prepare(page);
  await page.goto(url || `${pages.base}/${name}.html${query}`);
  const screen = {
    page,
    requests,
    errors,
    async close() {
      assert.deepEqual(errors, [], 'errors on the page');
      await context.close();
    },
    size: () => page.evaluate(() => {
      const c = window.weltbilder.screenCanvas();
      return [c.width, c.height];
    }),
    // The colours of screen pixels [x, y], read from the canvas.
    colours: (points) => page.evaluate((points) => {
      const c = window.weltbilder.screenCanvas();
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      return points.map(([x, y]) => Array.from(data.slice(4 * (y * c.width + x), 4 * (y * c.width + x) + 3)));
    }, points),
    // The share of pixels of a colour inside a screen rectangle.
    share: (colour, [x0, y0, x1, y1]) => page.evaluate(({ colour, rect }) => {
      const c = window.weltbilder.screenCanvas();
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
      const c = window.weltbilder.screenCanvas();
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

// The frames the page has drawn since the first call: every frame passes
// through the page's frameDrawn.
function countFrames(screen) {
  return screen.page.evaluate(() => {
    const page = window.weltbilder;
    if (!page.counted) {
      const drawn = page.frameDrawn;
      page.frames = 0;
      page.frameDrawn = () => { ++page.frames; drawn(); };
      page.counted = true;
    }
    return page.frames;
  });
}

module.exports = { webDir, colours, waitUntil, usePages, open, whole, sameColour, pastTitle, countFrames };
