// sonnbahn's animation button in Debian's Chromium (pages.js): the planets
// recorded for about two seconds come as a looping GIF download that
// another decoder (Python's Pillow) reads back, its last frame the screen
// that F12 saves when the machine is paused. Run by run.sh; node's test
// runner.
'use strict';

const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { usePages, open, pastTitle } = require('./pages.js');

usePages();

// Pillow's view of a GIF beside a PNG: the loop count, the frames, the
// delays' sum in milliseconds and whether the last frame is the PNG.
const decode = `
import json, sys
from PIL import Image, ImageSequence
gif = Image.open(sys.argv[1])
frames = [(f.convert("RGB").tobytes(), f.info["duration"]) for f in ImageSequence.Iterator(gif)]
png = Image.open(sys.argv[2]).convert("RGB").tobytes()
print(json.dumps({"loop": gif.info.get("loop"), "frames": len(frames), "ms": sum(d for _, d in frames),
                  "size": gif.size, "last_is_png": frames[-1][0] == png}))
`;

describe('sonnbahn in the browser: the animation button', () => {
  test('the planets recorded for two seconds come as a looping GIF ending on the screen', async (t) => {
    const python = '/usr/bin/python3';
    if (spawnSync(python, ['-c', 'import PIL']).status !== 0) {
      t.skip('Pillow is missing (python3-pil)');
      return;
    }
    const screen = await open('sonnbahn', { downloads: true });
    await pastTitle(screen);
    const keys = (list) => list.reduce((p, k) => p.then(() => screen.page.keyboard.press(k)), Promise.resolve());
    await keys(['F10', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // SYSTEM "Beide"
    await keys(['F10', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', 'Enter']);  // "Planeten und Bahnen"
    const press = (id) => screen.page.evaluate((id) => document.getElementById(id).click(), id);
    await press('record-animation');
    assert.equal(await screen.page.evaluate(() => document.getElementById('record-animation').textContent),
                 'GIF beenden');
    await screen.page.waitForTimeout(2000);
    // Paused, the screen stands still for the GIF's end and F12's picture.
    await press('pause');
    await screen.page.waitForTimeout(300);
    const [gif] = await Promise.all([screen.page.waitForEvent('download'), press('record-animation')]);
    assert.equal(gif.suggestedFilename(), 'sonnbahn-animation-1.gif');
    const [png] = await Promise.all([screen.page.waitForEvent('download'), screen.page.keyboard.press('F12')]);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'weltbilder-gif-'));
    await gif.saveAs(path.join(folder, 'a.gif'));
    await png.saveAs(path.join(folder, 'a.png'));
    const read = spawnSync(python, ['-c', decode, path.join(folder, 'a.gif'), path.join(folder, 'a.png')],
                           { encoding: 'utf8' });
    assert.equal(read.status, 0, read.stderr);
    const seen = JSON.parse(read.stdout);
    assert.equal(seen.loop, 0, 'loops for ever');
    assert.deepEqual(seen.size, [640, 480]);
    assert.ok(seen.frames >= 10, `${seen.frames} frames`);
    assert.ok(seen.ms >= 1000 && seen.ms <= 6000, `${seen.ms} ms of animation`);
    assert.ok(seen.last_is_png, 'the last frame is the screen F12 saved');
    fs.rmSync(folder, { recursive: true });
    await screen.close();
  });
});
