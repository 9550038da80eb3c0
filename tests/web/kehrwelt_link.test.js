// A scene as a link, in Debian's Chromium (pages.js): the page's "Link"
// button puts the scene so far into the address; that address opened in a
// fresh page of a copied folder, from file://, plays it to the same screen;
// a link that is damaged, too long or another program's says so and the
// program starts as usual. Run by run.sh; node's test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { webDir, colours, waitUntil, usePages, open, whole, pastTitle } = require('./pages.js');

usePages();

// The screen's own pixels, at the screen's size.
const pixels = (screen) => screen.page.evaluate(() => {
  const c = window.weltbilder.screenCanvas();
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');
});

// A link's part after "#" as the page makes it: the script deflated, base64url.
const linkOf = (text) => '#scene=' + zlib.deflateSync(Buffer.from(text, 'utf8')).toString('base64url');

describe('kehrwelt in the browser: a scene as a link', () => {
  test('a demonstration recorded on the page comes back from its link in a copied folder, from file://', async () => {
    const first = await open('kehrwelt');
    await pastTitle(first);
    // The mouse moves there as a hand would, in steps, and clicks.
    const clickAt = async (x, y) => {
      const [px, py] = await first.pagePoint(x, y);
      await first.page.mouse.move(px, py, { steps: 8 });
      await first.page.mouse.down();
      await first.page.waitForTimeout(100);
      await first.page.mouse.up();
      await first.page.waitForTimeout(400);
    };
    const enter = async () => {
      await first.page.keyboard.press('Enter');
      await first.page.waitForTimeout(400);
    };
    // SYSTEM "Beide", FUNKTION "Linie", " Löschen ?" JA and its messages,
    // the start point, the direction; the shot is traced; "Rechnung beendet!".
    await clickAt(96, 8);
    await clickAt(100, 69);
    await clickAt(176, 8);
    await clickAt(200, 29);
    for (let i = 0; i < 3; ++i) await enter();
    await clickAt(362, 75);
    await enter();
    await clickAt(572, 75);
    await first.page.waitForTimeout(4000);
    await enter();
    await first.page.waitForTimeout(500);
    await first.page.evaluate(() => document.getElementById('link-scene').click());
    const link = await waitUntil(() => first.page.evaluate(() => {
      const box = document.getElementById('link-box');
      return box.classList.contains('shown') && document.getElementById('link-text').value;
    }), 'the link is shown');
    assert.equal(link, await first.page.evaluate(() => location.href), 'the address is the link');
    const hash = link.slice(link.indexOf('#'));
    assert.match(hash, /^#scene=[A-Za-z0-9_-]+$/);
    assert.ok(link.length <= 2000, `the demonstration's link has ${link.length} characters`);
    const recorded = await pixels(first);
    await first.close();

    // A copy of the site, as on a USB stick, opened from the file manager.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-site-'));
    fs.cpSync(webDir, copy, { recursive: true });
    const second = await open('kehrwelt', { url: 'file://' + path.join(copy, 'kehrwelt.html') + hash });
    await waitUntil(async () => (await pixels(second)) === recorded, 'the link plays to the same screen', 30000);
    assert.equal(await second.page.evaluate(() => document.getElementById('notice').textContent), '');
    await second.close();
    fs.rmSync(copy, { recursive: true });
  });

  // The notice is in the page's language: German, or English with ?lang=en.
  // case           the address after the page's name                          what the page says
  const bad = [
    ['damaged',      '#scene=not!base64',                                       /^Der Link ist beschädigt/],
    ['not deflated', '#scene=' + Buffer.from('# kehrwelt scene').toString('base64url'), /^Der Link ist beschädigt/],
    ['no scene',     linkOf('key Return\n'),                                    /^Der Link ist beschädigt/],
    ['too long',     '#scene=' + 'A'.repeat((1 << 20) + 4),                     /^Der Link ist zu lang/],
    ['sonnbahn’s',   linkOf('# sonnbahn 0.1.0 scene, recorded with --adapter vga\nkey Return\n'),
                     /^Der Link enthält eine Szene von sonnbahn, nicht von kehrwelt\. kehrwelt startet ohne sie\.$/],
    ['damaged, on the English page', '?lang=en#scene=not!base64',
                     /^The link is damaged: it holds no readable scene\. kehrwelt starts without it\.$/],
    ['sonnbahn’s, on the English page',
                     '?lang=en' + linkOf('# sonnbahn 0.1.0 scene, recorded with --adapter vga\nkey Return\n'),
                     /^The link holds a scene of sonnbahn, not of kehrwelt\. kehrwelt starts without it\.$/],
  ];
  for (const [what, hash, said] of bad) {
    test(`a link that is ${what} says so and the title page starts`, async () => {
      const screen = await open('kehrwelt', { query: hash });
      await waitUntil(() => screen.showsMostly(colours.blue, whole), 'the title page shows');
      const notice = await waitUntil(() => screen.page.evaluate(() => {
        const n = document.getElementById('notice');
        return n.classList.contains('shown') && n.textContent;
      }), 'the notice shows');
      assert.match(notice, said);
      // The program goes on as usual.
      await pastTitle(screen);
      await screen.close();
    });
  }
});
