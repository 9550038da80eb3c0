// The page's side of the web front end, linked into each program's script:
// showing frames on the canvas, the canvas's place on the page, downloads,
// full screen and the page's states. The layout itself is the page's own
// (program.html.in, window.weltbilder).
mergeInto(LibraryManager.library, {
  // What changed waits here for the next animation frame, and the
  // program's sleep ends here: at its time, at the first input that comes
  // (a key, the mouse, a finger, a new size of the page's box), or, when a
  // frame is waiting and the sleep is at most two frames long, at that
  // animation frame once the frame is drawn, so a running animation wakes
  // the page once a frame and not twice.
  $WebScreen: {
    // The picture the canvas takes next: {rgba, width, height, x0, y0, x1,
    // y1} with the rectangle that changed, null when nothing did.
    frame: null,
    // An ImageData over the program's memory, kept while the picture stays
    // where it is and the memory has not grown.
    image: null,
    imageAt: 0,
    scheduled: false,
    // The changed pictures the program has handed over (the CPU bench sets
    // them beside the frames drawn: more of them, and some were never shown).
    pictures: 0,
    wake: null,       // ends the program's sleep
    wakeAtFrame: false,
    timer: 0,
    // The pixels at rgba, width x height, as an ImageData; made again only
    // when they move or the memory grows (which gives it a new buffer).
    view: function(rgba, width, height) {
      var v = WebScreen.image;
      if (!v || WebScreen.imageAt !== rgba || v.width !== width || v.height !== height ||
          v.data.buffer !== HEAPU8.buffer) {
        v = WebScreen.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
        WebScreen.imageAt = rgba;
      }
      return v;
    },
    // A changed rectangle joins the one waiting for the next animation
    // frame; a picture of another place or size replaces it.
    note: function(rgba, width, height, x, y, w, h) {
      ++WebScreen.pictures;
      var f = WebScreen.frame;
      if (!f || f.width !== width || f.height !== height || f.rgba !== rgba) {
        f = WebScreen.frame = {rgba: rgba, width: width, height: height, x0: x, y0: y, x1: x + w, y1: y + h};
      } else {
        f.x0 = Math.min(f.x0, x);
        f.y0 = Math.min(f.y0, y);
        f.x1 = Math.max(f.x1, x + w);
        f.y1 = Math.max(f.y1, y + h);
      }
      if (WebScreen.scheduled) return;
      WebScreen.scheduled = true;
      requestAnimationFrame(WebScreen.draw);
    },
    // The picture is drawn with one putImageData over what changed.
    draw: function() {
      WebScreen.scheduled = false;
      var f = WebScreen.frame;
      WebScreen.frame = null;
      if (f) {
        window.weltbilder.show(WebScreen.view(f.rgba, f.width, f.height), f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0);
      }
      if (WebScreen.wakeAtFrame) WebScreen.wakeUp();
    },
    wakeUp: function() {
      var wake = WebScreen.wake;
      if (!wake) return;
      WebScreen.wake = null;
      WebScreen.wakeAtFrame = false;
      clearTimeout(WebScreen.timer);
      wake();
    },
  },

  // The screen's own picture, width x height at rgba (4 bytes a pixel), as
  // the program composes it: the page fits its canvas to the screen's size,
  // and reads the pixels from there when asked for them.
  web_show_screen: function(rgba, width, height) {
    window.weltbilder.screen(width, height, function() {
      return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    });
  },
  // The rectangle (x, y, w, h) of the width x height picture at rgba (4
  // bytes a pixel) has changed: the screen's own, or the picture at the
  // box's size; the buffer stays until the frame is drawn.
  web_show_frame__deps: ['$WebScreen'],
  web_show_frame: function(rgba, width, height, x, y, w, h) {
    WebScreen.note(rgba, width, height, x, y, w, h);
  },
  // The page's box in device pixels where the picture must be drawn at its
  // size (a scale that is not a whole number), else 0 x 0. A new size wakes
  // the program, which draws the picture anew.
  web_box_size__deps: ['$WebScreen'],
  web_box_size: function(width, height) {
    var box = window.weltbilder.box(function() { if (WebScreen.wake) Promise.resolve().then(WebScreen.wakeUp); });
    HEAP32[width >> 2] = box.width;
    HEAP32[height >> 2] = box.height;
    return 0;
  },

  // Returns to the browser for ms milliseconds, or until input comes; a
  // negative ms waits for input alone.
  web_sleep__deps: ['$WebScreen'],
  web_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      WebScreen.wake = wakeUp;
      WebScreen.wakeAtFrame = WebScreen.scheduled && ms > 0 && ms <= 34;
      if (!WebScreen.wakeAtFrame && ms >= 0) WebScreen.timer = setTimeout(WebScreen.wakeUp, ms);
    });
  },

  // Input has come: a sleeping program goes on at once. Called from inside
  // the event's handler, so the program runs after the handler returns.
  web_wake__deps: ['$WebScreen'],
  web_wake: function() {
    if (WebScreen.wake) Promise.resolve().then(WebScreen.wakeUp);
  },

  // Offers a blob as a download under the name given.
  $offerBlob: function(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

  // Offers a canvas's picture as a PNG download, once the browser has
  // encoded it.
  $offerDownload__deps: ['$offerBlob'],
  $offerDownload: function(canvas, name) {
    canvas.toBlob(function(blob) {
      if (!blob) {
        console.warn(name + ': the picture could not be encoded as PNG');
        return;
      }
      offerBlob(blob, name);
    }, 'image/png');
  },

  // The bytes are copied before these return.
  web_download_png__deps: ['$offerDownload'],
  web_download_png: function(rgba, width, height, fileName) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    offerDownload(canvas, UTF8ToString(fileName));
  },

  // A printout: one bit a dot, the leftmost in each byte's top bit, black on
  // white paper.
  web_download_printout__deps: ['$offerDownload'],
  web_download_printout: function(rows, width, height, rowBytes, fileName) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext('2d');
    var image = context.createImageData(width, height);
    var out = image.data;
    for (var y = 0; y < height; ++y) {
      var row = rows + y * rowBytes;
      for (var x = 0; x < width; ++x) {
        var ink = (HEAPU8[row + (x >> 3)] >> (7 - (x & 7))) & 1;
        var i = 4 * (y * width + x);
        var level = ink ? 0 : 255;
        out[i] = level;
        out[i + 1] = level;
        out[i + 2] = level;
        out[i + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    offerDownload(canvas, UTF8ToString(fileName));
  },

  // A scene the page was asked to open, kept for the page's new start, or
  // the one in the page's address (scene.js), which takes the browser a
  // moment to unpack: the program waits for it. 0 when there is none. The
  // program frees it.
  web_take_scene__deps: ['$stringToNewUTF8'],
  web_take_scene: function() {
    return Asyncify.handleAsync(function() {
      return window.weltbilder.takeScene().then(function(text) {
        return text === null ? 0 : stringToNewUTF8(text);
      });
    });
  },

  // The scene so far, for the page's address.
  web_show_link: function(scene) { window.weltbilder.showLink(UTF8ToString(scene)); },

  // The bytes are copied before this returns.
  web_download_pdf__deps: ['$offerBlob'],
  web_download_pdf: function(bytes, count, fileName) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + count)], {type: 'application/pdf'});
    offerBlob(blob, UTF8ToString(fileName));
  },

  web_download_text__deps: ['$offerBlob'],
  web_download_text: function(text, fileName) {
    var blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
    offerBlob(blob, UTF8ToString(fileName));
  },

  // The animation button's GIF, a frame at a time through the page's encoder
  // (omggif's GifWriter): its header and each frame's blocks are kept as they
  // come, and joined into the file at the end.
  $WebGif: {
    writer: null,
    scratch: null,
    parts: [],
    // Colours as the encoder takes them, 0xRRGGBB.
    colours: function(table, count) {
      var colours = [];
      for (var i = 0; i < count; ++i) {
        colours.push(HEAPU8[table + 3 * i] << 16 | HEAPU8[table + 3 * i + 1] << 8 | HEAPU8[table + 3 * i + 2]);
      }
      return colours;
    },
  },
  web_gif_begin__deps: ['$WebGif'],
  web_gif_begin: function(width, height, table, count) {
    // A frame's blocks take at most 12 bits a pixel and their counts, with
    // room for a colour table.
    WebGif.scratch = new Uint8Array(width * height * 2 + 4096);
    WebGif.writer = new GifWriter(WebGif.scratch, width, height, {palette: WebGif.colours(table, count), loop: 0});
    WebGif.parts = [WebGif.scratch.slice(0, WebGif.writer.getOutputBufferPosition())];
  },
  web_gif_frame__deps: ['$WebGif'],
  web_gif_frame: function(x, y, w, h, pixels, unchanged, table, count, delay) {
    var writer = WebGif.writer;
    var start = writer.getOutputBufferPosition();
    var options = {delay: delay, disposal: 1};
    if (unchanged >= 0) options.transparent = unchanged;
    if (table) options.palette = WebGif.colours(table, count);
    writer.addFrame(x, y, w, h, HEAPU8.subarray(pixels, pixels + w * h), options);
    WebGif.parts.push(WebGif.scratch.slice(start, writer.getOutputBufferPosition()));
    writer.setOutputBufferPosition(start);
  },
  web_gif_end__deps: ['$WebGif', '$offerBlob'],
  web_gif_end: function(fileName) {
    WebGif.parts.push(new Uint8Array([0x3b]));  // the trailer
    var blob = new Blob(WebGif.parts, {type: 'image/gif'});
    WebGif.parts = [];
    WebGif.writer = null;
    WebGif.scratch = null;
    offerBlob(blob, UTF8ToString(fileName));
  },
  web_show_animating: function(animating) { window.weltbilder.showAnimating(animating !== 0); },

  web_set_icon: function(rgba, width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    document.querySelector('link[rel=icon]').href = canvas.toDataURL('image/png');
  },

  web_canvas_box: function(out) {
    var r = document.getElementById('screen').getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
  },

  web_toggle_full_screen: function() { window.weltbilder.toggleFullScreen(); },
  web_show_paused: function(paused) { window.weltbilder.showPaused(paused !== 0); },
  web_show_hint: function(german, english) {
    window.weltbilder.showHint(UTF8ToString(german), UTF8ToString(english));
  },
  web_show_ended: function() { window.weltbilder.showEnded(); },
  web_show_error: function(text) { window.weltbilder.showError(UTF8ToString(text)); },
  // A scene that plays: the bar says so with its time left ("1:05", "-"
  // for none known), with the skip button; "" ends it.
  web_show_scene: function(left) { window.weltbilder.showScene(UTF8ToString(left)); },
  // The page's text of a key (pageTexts) on the bar for ms milliseconds.
  web_show_state: function(key, ms) { window.weltbilder.showState(UTF8ToString(key), ms); },
});
