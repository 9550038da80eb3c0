// kehrwelt's web page on a touch screen in Debian's Chromium (pages.js):
// taps and a finger's drags work the machine's mouse. Run by run.sh; node's
// test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { colours, waitUntil, usePages, open, sameColour, pastTitle, countFrames } = require('./pages.js');

usePages();

describe('kehrwelt in the browser: touch', () => {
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
      const d = window.weltbilder.screenCanvas().getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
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
    // Finished, the page draws nothing more.
    await screen.page.waitForTimeout(1000);
    const framesBefore = await countFrames(screen);
    await screen.page.waitForTimeout(2000);
    assert.equal((await countFrames(screen)) - framesBefore, 0, 'frames drawn after the end');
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
    // The crosshair takes a click it finds at its second look at the button,
    // in the tick it is shown, and the page's tap is a press and its release
    // at once; so the finger taps in the frame that shows the crosshair, as a
    // person taps on what they see.
    const [px, py] = await screen.pagePoint(450, 250);
    await screen.page.evaluate(([px, py]) => new Promise((resolve) => {
      const page = window.weltbilder;
      const drawn = page.frameDrawn;
      const shows = () => {
        const d = window.weltbilder.screenCanvas().getContext('2d').getImageData(450, 30, 1, 440).data;
        let white = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255) ++white;
        return white >= 0.9 * 440;
      };
      page.frameDrawn = function () {
        drawn.apply(this, arguments);
        if (!shows()) return;
        page.frameDrawn = drawn;
        const at = { pointerType: 'touch', isPrimary: true, pointerId: 7, clientX: px, clientY: py,
                     bubbles: true, cancelable: true };
        const target = document.getElementById('screen');
        target.dispatchEvent(new PointerEvent('pointerdown', at));
        target.dispatchEvent(new PointerEvent('pointerup', at));
        resolve();
      };
    }), [px, py]);
    await screen.page.waitForTimeout(1000);
    assert.ok(!(await screen.showsMostly(colours.white, [450, 30, 451, 470], 0.9)), 'no crosshair after the tap');
    await screen.close();
  });
});
