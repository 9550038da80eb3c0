// The site's index page in Debian's Chromium (pages.js): its links to both
// programs and their screens, and the site opened from a copy on disk.
// Run by run.sh; node's test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { webDir, waitUntil, usePages, open, pastTitle } = require('./pages.js');

const pages = usePages();

describe('the index page', () => {
  test('names both programs in German and English and links to them', async () => {
    const context = await pages.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${pages.base}/`);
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
      const screen = await open('kehrwelt', { url: `${pages.base}/index.html` });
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
