// kehrwelt's web page in Debian's Chromium, driven through playwright-core
// (pages.js): its title page, its menus by mouse and keyboard, the mouse at
// every window size, pausing, full screen, the end, its addresses and its
// pacing, and how it loads. Run by run.sh with WELTBILDER_WEB_DIR set;
// node's test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { colours, waitUntil, usePages, open, whole, sameColour, pastTitle, countFrames } = require('./pages.js');

const pages = usePages();

// The mouse cursor's hot spot is its top-left pixel, a black outline pixel
// with the picture to its left, above and right: it marks the screen pixel
// the page mapped the mouse to.
async function cursorAt(screen, x, y) {
  const [at, left, above, right] = await screen.colours([[x, y], [x - 1, y], [x, y - 1], [x + 1, y]]);
  return sameColour(at, colours.black) && ![left, above, right].some((c) => sameColour(c, colours.black));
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

  test('an idle page draws nothing, at the title page and at the desktop', async () => {
    const screen = await open('kehrwelt');
    await countFrames(screen);
    await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
    await screen.page.mouse.move(10, 10);
    await screen.page.mouse.move(20, 20);
    await waitUntil(async () => (await countFrames(screen)) > 0, 'the moved cursor is drawn');
    // Once a program has had a second to settle after the last input, it
    // draws nothing while nothing changes (bench/web_cpu.sh measures what
    // it costs meanwhile).
    const framesWhileStill = async () => {
      await screen.page.waitForTimeout(1000);
      const before = await countFrames(screen);
      await screen.page.waitForTimeout(2000);
      return (await countFrames(screen)) - before;
    };
    const atTitle = await framesWhileStill();
    await pastTitle(screen);
    const atDesktop = await framesWhileStill();
    assert.deepEqual([atTitle, atDesktop], [0, 0], 'frames drawn while nothing changed');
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
        const signature = ([x0, y0, x1, y1]) => {
          const d = window.weltbilder.screenCanvas().getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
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
                     ['kehrwelt.html'].map((f) => `${pages.base}/${f}`));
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

});
