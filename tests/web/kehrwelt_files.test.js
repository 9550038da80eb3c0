// What kehrwelt's web page offers as downloads, in Debian's Chromium
// (pages.js): the screen as a PNG, a scene recorded with the record button
// and played on a new page, a hardcopy's printout as a PNG and as a PDF.
// Run by run.sh; node's
// test runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { colours, waitUntil, usePages, open, whole, sameColour, pastTitle } = require('./pages.js');

usePages();

describe('kehrwelt in the browser: downloads and scenes', () => {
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
      // The screen's own pixels, at the screen's size.
      const pixels = (screen) => screen.page.evaluate(() => {
        const c = window.weltbilder.screenCanvas();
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

  test('a hardcopy downloads the printout as a PNG of the paper and as a PDF of one A4 page', async () => {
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
    const downloads = [];
    screen.page.on('download', (d) => downloads.push(d));
    await screen.click(0, 19);
    await screen.page.waitForTimeout(300);
    await screen.click(639, 479);
    await waitUntil(() => downloads.length >= 2, 'the printout is offered as a PNG and a PDF', 60000);
    // The PNG is encoded by the browser after the PDF is offered.
    const named = (ending) => downloads.find((d) => d.suggestedFilename().endsWith(ending));
    const [printout, paper] = [named('.png'), named('.pdf')];
    assert.ok(printout && paper, `offered: ${downloads.map((d) => d.suggestedFilename())}`);
    assert.equal(printout.suggestedFilename(), 'kehrwelt-hardcopy-1.png');
    const png = fs.readFileSync(await printout.path());
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    // Eight inches of print line at 360 dots an inch; the paper fed for the
    // screen's 460 rows and the lines after them.
    assert.equal(png.readUInt32BE(16), 2880);
    assert.ok(png.readUInt32BE(20) > 1000, `${png.readUInt32BE(20)} rows of paper`);
    // The same paper at its true size, as poppler reads it.
    assert.equal(paper.suggestedFilename(), 'kehrwelt-hardcopy-1.pdf');
    const info = execFileSync('pdfinfo', [await paper.path()], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m);
    assert.match(info, /^Page size:.*\(A4\)$/m);
    // The program says where the picture went.
    await waitUntil(() => screen.showsMostly(colours.white, [240, 200, 400, 280], 0.5), 'the message box shows');
    await screen.close();
  });
});
