// sonnbahn's web page in Debian's Chromium (pages.js): its title page and
// its planets on the move. Run by run.sh; node's test runner.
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
});
