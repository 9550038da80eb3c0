// What the browser test and the CPU benchmark share: a static server for the
// pages, Debian's Chromium, and what a page costs as Chromium's DevTools
// protocol counts it: the main thread's busy time of one page
// (Performance.getMetrics, TaskDuration) and the CPU time of all the
// browser's processes (SystemInfo.getProcessInfo: the browser, its GPU
// process and every renderer). Shares are of one core.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

// A static server for the build folder, as any server on a USB stick would be.
function serve(root) {
  const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
  };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH');
}

// Chromium without a profile of its own, without the sandbox only where it
// cannot have one (as root).
function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A page that does the least a canvas animation can: it puts a whole
// 640 x 480 picture into its canvas at every animation frame, scaled to the
// same box as a program's screen. The programs' own pages are measured
// against it.
const referenceCanvasPage = `<!doctype html>
<html><head><meta charset="utf-8"><style>
  html, body { margin: 0; height: 100%; overflow: hidden; background: #000; }
  #stage { position: fixed; left: 0; top: 0; right: 0; bottom: 30px; }
  canvas { position: absolute; image-rendering: pixelated; }
</style></head><body><div id="stage"><canvas id="screen" width="640" height="480"></canvas></div>
<script>
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  let w = stage.clientWidth, h = stage.clientHeight;
  if (w * 3 > h * 4) w = Math.floor(h * 4 / 3); else h = Math.floor(w * 3 / 4);
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  const context = canvas.getContext('2d');
  const image = context.createImageData(640, 480);
  const words = new Uint32Array(image.data.buffer);
  let frame = 0;
  function draw() {
    // A moving band, so every frame is a new picture.
    words.fill(0xff000000);
    const y0 = frame++ % 460;
    words.fill(0xffffffff, y0 * 640, (y0 + 20) * 640);
    context.putImageData(image, 0, 0);
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
</script></body></html>`;

// Samples both counters of `page` now; `browserSession` is a CDP session on
// the browser (browser.newBrowserCDPSession()).
async function sample(pageSession, browserSession) {
  const { metrics } = await pageSession.send('Performance.getMetrics');
  const value = (name) => metrics.find((m) => m.name === name).value;
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  const all = processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
  return { main: value('TaskDuration'), at: value('Timestamp'), all };
}

// The shares of a core the page's main thread and all the browser's
// processes used over `seconds`: { main, all }.
async function cpuShares(page, browser, seconds) {
  const pageSession = await page.context().newCDPSession(page);
  await pageSession.send('Performance.enable');
  const browserSession = await browser.newBrowserCDPSession();
  const start = await sample(pageSession, browserSession);
  await page.waitForTimeout(seconds * 1000);
  const end = await sample(pageSession, browserSession);
  await pageSession.detach();
  await browserSession.detach();
  const elapsed = end.at - start.at;
  return { main: (end.main - start.main) / elapsed, all: (end.all - start.all) / elapsed };
}

const percent = (share) => `${(share * 100).toFixed(2)} %`;

module.exports = { serve, launch, referenceCanvasPage, cpuShares, percent };
