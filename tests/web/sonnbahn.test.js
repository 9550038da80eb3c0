// sonnbahn's web page in Debian's Chromium (pages.js): its title page and
// its planets on the move, and the picture its canvas holds at each scale.
// Run by run.sh; node's test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { colours, waitUntil, usePages, open, pastTitle } = require('./pages.js');

usePages();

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
      const c = window.weltbilder.screenCanvas();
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
});

// The canvas the browser shows: its backing store's size, the box it fills
// on the page in device pixels, a signature of its pixels, and how many of
// them differ from the screen's own pixels (where it holds the screen at its
// own size).
const canvasNow = (page) => page.evaluate(() => {
  const c = document.getElementById('screen');
  const r = c.getBoundingClientRect();
  const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let signature = 0;
  for (let i = 0; i < shown.length; ++i) signature = (signature * 31 + shown[i]) | 0;
  const own = window.weltbilder.screenCanvas();
  let differing = null;
  if (own.width === c.width && own.height === c.height) {
    const want = own.getContext('2d').getImageData(0, 0, own.width, own.height).data;
    differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) ++differing;
    }
  }
  return { backing: [c.width, c.height],
           box: [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)],
           signature, differing };
});

// The canvas once it has stopped changing.
async function stillCanvas(page, what) {
  let last = await canvasNow(page);
  return waitUntil(async () => {
    await page.waitForTimeout(200);
    const now = await canvasNow(page);
    const still = now.signature === last.signature && now.backing[0] === last.backing[0] ? now : null;
    last = now;
    return still;
  }, what);
}

describe('sonnbahn in the browser: the picture on its canvas', () => {
  // The stage is the window less the 30-pixel bar; the box its largest 4:3.
  //   window          box          the canvas holds
  const cases = [
    { viewport: { width: 1000, height: 780 }, box: [1000, 750], backing: [1000, 750] },  // × 1.5625
    { viewport: { width: 701, height: 555 }, box: [700, 525], backing: [700, 525] },     // × 1.09375
    { viewport: { width: 1280, height: 990 }, box: [1280, 960], backing: [640, 480] },   // × 2
    { viewport: { width: 660, height: 510 }, box: [640, 480], backing: [640, 480] },     // × 1
  ];
  for (const c of cases) {
    const { width, height } = c.viewport;
    test(`in a ${width} x ${height} window the canvas holds ${c.backing.join(' x ')} pixels, ` +
         'and the planets drawn frame by frame are the picture drawn whole', async () => {
      const screen = await open('sonnbahn', { viewport: c.viewport });
      await pastTitle(screen);
      const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
      await keys(['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
      await keys(['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
      await screen.page.waitForTimeout(1500);
      // Paused, the machine stands still and the canvas with it.
      await screen.page.evaluate(() => document.getElementById('pause').click());
      const drawn = await stillCanvas(screen.page, 'the paused canvas stands still');
      assert.deepEqual(drawn.box, c.box, 'the box on the page, in device pixels');
      assert.deepEqual(drawn.backing, c.backing, 'the canvas: the screen, or the box where the scale is not whole');
      if (drawn.differing !== null) assert.equal(drawn.differing, 0, 'pixels unlike the screen\'s own');
      // Another size and back: the picture is drawn again whole, at the
      // same size, and shows what the frames drawn one by one showed.
      await screen.page.setViewportSize({ width: width - 101, height });
      await waitUntil(async () => (await canvasNow(screen.page)).box[0] !== c.box[0], 'the smaller box');
      await screen.page.setViewportSize(c.viewport);
      await waitUntil(async () => (await canvasNow(screen.page)).box[0] === c.box[0], 'the box again');
      const whole = await stillCanvas(screen.page, 'the canvas drawn whole stands still');
      assert.deepEqual(whole.backing, c.backing);
      assert.equal(whole.signature, drawn.signature, 'the picture drawn whole is the one drawn frame by frame');
      await screen.close();
    });
  }
});
