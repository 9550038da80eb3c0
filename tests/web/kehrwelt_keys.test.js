// kehrwelt's web page worked by the keyboard alone in Debian's Chromium
// (pages.js): the arrows and Space are the mouse while the program waits for
// a pick, and the picture is the one a headless run's clicks give. Run by
// run.sh with WELTBILDER_BIN_DIR naming the programs' folder; node's test
// runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { colours, waitUntil, usePages, open, sameColour, pastTitle } = require('./pages.js');

usePages();

// The programs' own folder, for the headless run the page is held against.
const binDir = process.env.WELTBILDER_BIN_DIR || '';

// The mouse cursor's hot spot is its top-left pixel, a black outline pixel
// with the picture to its left, above and right.
async function cursorAt(screen, x, y) {
  const [at, left, above, right] = await screen.colours([[x, y], [x - 1, y], [x, y - 1], [x + 1, y]]);
  return sameColour(at, colours.black) && ![left, above, right].some((c) => sameColour(c, colours.black));
}

describe('kehrwelt in the browser: the keyboard as the pointer', () => {
  // The keys alone, no mouse: the menus with F10 and the arrows, the start
  // and the direction of the shot with the arrows (8 pixels a press, 1 with
  // Shift) and Space. The picture is the headless run's that clicks there.
  test('the keyboard alone runs FUNKTION Linie: arrows and Space pick as clicks at the same points do',
       { skip: !binDir && 'WELTBILDER_BIN_DIR names no folder with kehrwelt' }, async () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-keys-'));
    fs.writeFileSync(path.join(work, 'clicks.script'), [
      'key Return', 'menu 2 3', 'menu 3 1', 'answer 1', 'answer 1', 'answer 1',
      'click 362 75', 'answer 1', 'click 572 75', 'answer 1', ''].join('\n'));
    execFileSync(path.join(binDir, 'kehrwelt'), ['--headless', '--script', 'clicks.script', '--snapshot', 'clicked.png'],
                 { cwd: work, stdio: 'ignore' });
    const clicked = `data:image/png;base64,${fs.readFileSync(path.join(work, 'clicked.png')).toString('base64')}`;
    fs.rmSync(work, { recursive: true, force: true });

    // The shot takes 17 s of machine time.
    const screen = await open('kehrwelt', { query: '?speed=5' });
    await pastTitle(screen);
    const press = async (key, count = 1) => {
      for (let i = 0; i < count; ++i) await screen.page.keyboard.press(key);
    };
    // The default button of an alert, and the white box around it: JA of
    // " Löschen ?" at x 291, the one button of a message at 319.
    const alertShows = async () => {
      const [ja, ja_around, ok, ok_around] = await screen.colours([[291, 252], [291, 246], [319, 252], [319, 246]]);
      return (sameColour(ja, colours.black) && sameColour(ja_around, colours.white)) ||
             (sameColour(ok, colours.black) && sameColour(ok_around, colours.white));
    };
    const box = [150, 195, 490, 285];
    const signature = () => screen.page.evaluate(([x0, y0, x1, y1]) => {
      const d = window.weltbilder.screenCanvas().getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
      let h = 0;
      for (let i = 0; i < d.length; ++i) h = (h * 31 + d[i]) | 0;
      return h;
    }, box);
    // An alert is answered with Return once it shows, and has gone (or
    // given way to the next) before the next key: an arrow for the pick
    // must not reach it.
    const answer = async (what) => {
      await waitUntil(alertShows, what, 30000);
      const shown = await signature();
      await press('Enter');
      await waitUntil(async () => (await signature()) !== shown, `${what}: the alert goes`);
      await screen.page.waitForTimeout(300);
    };
    const pointTo = async (x, y) => {
      await press('ArrowLeft', 80);
      await press('ArrowUp', 60);
      await press('ArrowRight', Math.trunc(x / 8));
      await press('Shift+ArrowRight', x % 8);
      await press('ArrowDown', Math.trunc(y / 8));
      await press('Shift+ArrowDown', y % 8);
    };
    await press('F10');
    await press('ArrowRight');
    await press('ArrowDown', 2);
    await press('Enter');  // SYSTEM "Beide"
    await waitUntil(async () => (await screen.share(colours.black, [10, 90, 310, 395])) > 0.005, 'both worlds are drawn');
    await press('F10');
    await press('ArrowRight', 2);
    await press('Enter');  // FUNKTION "Linie"
    await answer('"Löschen ?" asks');
    await answer('the first message shows');
    await answer('"Definiere Startpunkt" shows');
    // The first arrow says beside the picture what the keys do now.
    await press('ArrowLeft');
    await waitUntil(() => screen.page.evaluate(() => document.getElementById('state').textContent.includes(
                      'Pfeiltasten: Zeiger, Leertaste: Klick')), 'the page says what the keys do');
    await pointTo(362, 75);
    await press(' ');
    await answer('the direction is asked for');
    // Along the shot from the start, as the program draws the line to the
    // pointer while it waits.
    await press('ArrowRight', 26);
    await press('Shift+ArrowRight', 2);
    await press(' ');
    await answer('"Rechnung beendet!" shows');

    // Every pixel but the cursor's, which the page draws over the screen at
    // the direction's point.
    const cursor = [572, 75, 572 + 10, 75 + 16];
    const differing = await screen.page.evaluate(async ({ clicked, cursor }) => {
      const image = new Image();
      image.src = clicked;
      await image.decode();
      const c = window.weltbilder.screenCanvas();
      const reference = document.createElement('canvas');
      reference.width = c.width;
      reference.height = c.height;
      reference.getContext('2d').drawImage(image, 0, 0);
      const want = reference.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const got = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const off = [];
      for (let y = 0; y < c.height; ++y) {
        for (let x = 0; x < c.width; ++x) {
          if (x >= cursor[0] && x < cursor[2] && y >= cursor[1] && y < cursor[3]) continue;
          const i = 4 * (y * c.width + x);
          if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) off.push([x, y]);
        }
      }
      return off;
    }, { clicked, cursor });
    assert.deepEqual(differing.slice(0, 10), [], `${differing.length} pixels differ from the clicks' picture`);
    assert.ok(await cursorAt(screen, 572, 75), 'the cursor shows where the keys put the pointer');
    await screen.close();
  });
});
