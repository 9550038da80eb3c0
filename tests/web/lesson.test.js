// The page in a lesson, in Debian's Chromium: the key buttons of a
// whiteboard, a scene that says it plays and can be skipped and saves
// nothing by itself, the page's bar kept from the program, and a page cut
// short in copying that says so instead of "loading" for ever.
// Run by run.sh with WELTBILDER_WEB_DIR set; node's test runner.
'use strict';

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { serve, launch } = require('./harness.js');

const webDir = path.resolve(process.env.WELTBILDER_WEB_DIR || 'build/web');

async function waitUntil(check, what, timeout_ms = 15000) {
  const until = Date.now() + timeout_ms;
  for (;;) {
    const last = await check();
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

// kehrwelt's page in a context of its own; `scene` is played from the start
// as if opened with "Szene öffnen"; every download is kept in `downloads`.
async function open({ touch = false, scene = null, url = null, viewport = { width: 1000, height: 780 } } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, hasTouch: touch });
  if (scene !== null) {
    await context.addInitScript((text) => {
      if (!sessionStorage.getItem('played')) sessionStorage.setItem('weltbilder-scene-kehrwelt', text);
      sessionStorage.setItem('played', '1');
    }, scene);
  }
  const page = await context.newPage();
  const errors = [];
  const downloads = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('download', (d) => downloads.push(d));
  await page.goto(url || `${base}/kehrwelt.html`);
  return {
    page,
    downloads,
    async close() {
      assert.deepEqual(errors, [], 'errors on the page');
      await context.close();
    },
    colour: ([x, y]) => page.evaluate(([x, y]) => {
      const c = window.weltbilder.screenCanvas();
      return Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
    }, [x, y]),
    state: () => page.locator('#state').textContent(),
  };
}

// The title page is VGA blue; the desktop behind it has a white menu bar.
async function showsTitle(screen) {
  const [r, g, b] = await screen.colour([320, 240]);
  return r === 0 && g === 0 && b === 170;
}
async function showsDesktop(screen) {
  const [r, g, b] = await screen.colour([320, 5]);
  return r === 255 && g === 255 && b === 255;
}

describe('the page in a lesson', () => {
  test('a touch screen has key buttons, and a tap on Return passes the title page', async () => {
    const screen = await open({ touch: true });
    await waitUntil(() => showsTitle(screen), 'the title page shows');
    const names = await screen.page.locator('#keys button').allTextContents();
    assert.deepEqual(names, ['F1 Schneller', '↵ Return', 'Esc', 'F10 Menü']);
    for (const button of await screen.page.locator('#keys button').all()) assert.ok(await button.isVisible());
    const box = await screen.page.locator('#keys button', { hasText: 'Return' }).boundingBox();
    assert.ok(box.height >= 40, `a button a finger hits (${box.height} px high)`);
    await screen.page.locator('#keys button', { hasText: 'Return' }).tap();
    await waitUntil(() => showsDesktop(screen), 'the tap on Return passes the title page');
    await screen.close();
  });

  test('without touch the keys sit behind one small button of the bar, and F10 from them opens the menus', async () => {
    const screen = await open();
    await waitUntil(() => showsTitle(screen), 'the title page shows');
    assert.ok(!(await screen.page.locator('#keys').isVisible()), 'no key column at first');
    await screen.page.locator('#keys-toggle').click();
    assert.ok(await screen.page.locator('#keys').isVisible(), 'the button brings the key column');
    await screen.page.locator('#keys button', { hasText: 'Return' }).click();
    await waitUntil(() => showsDesktop(screen), 'Return passes the title page');
    await screen.page.locator('#keys button', { hasText: 'F10' }).click();
    // DESK drops down: white under its title.
    await waitUntil(async () => {
      const [r, g, b] = await screen.colour([40, 40]);
      return r === 255 && g === 255 && b === 255;
    }, 'F10 opens the first menu');
    await screen.close();
  });

  test('a replayed scene says it plays, skip plays its rest at once, and its snapshot line downloads nothing',
       async () => {
    // Ten seconds on the title page, then both worlds; the snapshot line is
    // one that "Bild speichern" recorded.
    const scene = 'wait 182\nkey Return\nsnapshot kehrwelt-20260101-120000.png\nmenu 2 3\n';
    const screen = await open({ scene });
    await waitUntil(async () => /Szene läuft, noch 0:\d\d/.test(await screen.state()), 'the bar says the scene plays');
    assert.ok(await screen.page.locator('#skip').isVisible(), 'the skip button shows while the scene plays');
    const skipped = Date.now();
    await screen.page.locator('#skip').click();
    await waitUntil(() => showsDesktop(screen), 'the scene has been played', 3000);
    assert.ok(Date.now() - skipped < 3000, 'the rest of the scene took less than 3 s');
    await waitUntil(async () => /Szene zu Ende/.test(await screen.state()), 'the bar says the scene is over');
    assert.ok(!(await screen.page.locator('#skip').isVisible()), 'the skip button has gone');
    await screen.page.waitForTimeout(500);
    assert.deepEqual(screen.downloads.map((d) => d.suggestedFilename()), [], 'the replay downloaded nothing');
    await screen.close();
  });

  test('a tap while a shot is traced says the program is busy and F1 speeds it up', async () => {
    // The first shot of the example scene: once its direction is answered
    // the scene is over and the program traces for a few seconds.
    const scene = ['key Return', 'menu 2 3', 'menu 3 1', 'answer 1', 'answer 1', 'answer 1', 'click 362 75',
                   'answer 1', 'move 500 75', 'click 572 75', ''].join('\n');
    const screen = await open({ touch: true, scene });
    await waitUntil(async () => /Szene zu Ende/.test(await screen.state()), 'the scene is over', 30000);
    const [x, y] = await screen.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left + r.width * 0.25, r.top + r.height * 0.5];
    });
    await screen.page.touchscreen.tap(x, y);
    await waitUntil(async () => /rechnet noch.*F1/.test(await screen.state()), 'the bar says the program is busy', 3000);
    await screen.close();
  });

  test('taps on the bar reach neither the emulated mouse nor a scene being recorded', async () => {
    const screen = await open({ touch: true, viewport: { width: 1600, height: 900 } });
    await waitUntil(() => showsTitle(screen), 'the title page shows');
    await screen.page.keyboard.press('Enter');
    await waitUntil(() => showsDesktop(screen), 'the desktop shows');
    const record = screen.page.locator('#record-scene');
    await record.tap();
    // The bar's empty stretch left of the overview link, and a key button
    // that the desktop takes (Escape does nothing there).
    // (Far from any control: a browser moves a tap onto a control near it.)
    const bar = await screen.page.locator('#bar').boundingBox();
    const link = await screen.page.locator('#bar a').boundingBox();
    const speed = await screen.page.locator('#speed').boundingBox();
    assert.ok(link.x - (speed.x + speed.width) > 80, 'the bar has an empty stretch');
    await screen.page.touchscreen.tap((link.x + speed.x + speed.width) / 2, bar.y + bar.height / 2);
    await screen.page.locator('#keys button', { hasText: 'Esc' }).tap();
    await screen.page.waitForTimeout(300);
    const saved = screen.page.waitForEvent('download');
    await record.tap();
    const text = fs.readFileSync(await (await saved).path(), 'utf8');
    const mouse = text.split('\n').filter((line) => /^(move|click|press|release) /.test(line));
    assert.deepEqual(mouse, [], `the scene holds no mouse line:\n${text}`);
    assert.ok(/^key Escape$/m.test(text), `the Esc button's key is in the scene:\n${text}`);
    await screen.close();
  });

  test('a page cut short in copying says so within 10 s, in German and English', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-cut-'));
    try {
      const whole = fs.readFileSync(path.join(webDir, 'kehrwelt.html'));
      const cut = path.join(folder, 'kehrwelt.html');
      fs.writeFileSync(cut, whole.subarray(0, 400 * 1024));
      const started = Date.now();
      const screen = await open({ url: pathToFileURL(cut).href });
      const message = screen.page.locator('#message');
      await waitUntil(() => message.isVisible(), 'the failure message shows', 10000);
      assert.ok(Date.now() - started < 10000);
      const text = await message.textContent();
      assert.match(text, /nicht gestartet/);
      assert.match(text, /has not started/);
      assert.match(text, /kehrwelt\.html/);
      assert.doesNotMatch(await screen.state(), /Lädt|loading/);
      await screen.close();
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
