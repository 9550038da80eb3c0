// The page's side of the web front end, linked into each program's script:
// showing frames on the canvas, the canvas's place on the page, downloads,
// full screen and the page's states. The layout itself is the page's own
// (program.html.in, window.weltbilder).
mergeInto(LibraryManager.library, {
  // The newest frame waits here for the next animation frame; a frame that
  // nothing replaced before it is drawn once and never again.
  $WebScreen: {
    frame: null,
    scheduled: false,
    draw: function() {
      WebScreen.scheduled = false;
      var f = WebScreen.frame;
      var canvas = document.getElementById('screen');
      if (canvas.width !== f.width || canvas.height !== f.height) {
        canvas.width = f.width;
        canvas.height = f.height;
      }
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, f.rgba, f.width * f.height * 4);
      canvas.getContext('2d').putImageData(new ImageData(pixels, f.width, f.height), 0, 0);
      window.weltbilder.frameDrawn();
    },
  },

  web_show_frame__deps: ['$WebScreen'],
  web_show_frame: function(rgba, width, height) {
    WebScreen.frame = {rgba: rgba, width: width, height: height};
    if (WebScreen.scheduled) return;
    WebScreen.scheduled = true;
    requestAnimationFrame(WebScreen.draw);
  },

  // Offers a canvas's picture as a PNG download, once the browser has
  // encoded it.
  $offerDownload: function(canvas, name) {
    canvas.toBlob(function(blob) {
      if (!blob) {
        console.warn(name + ': the picture could not be encoded as PNG');
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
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

  // A scene the page was asked to open, kept for the page's new start
  // (scene.js); 0 when there is none. The program frees it.
  web_take_scene__deps: ['$stringToNewUTF8'],
  web_take_scene: function() {
    var text = window.weltbilder.takeScene();
    return text === null ? 0 : stringToNewUTF8(text);
  },

  web_download_text: function(text, fileName) {
    var blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(fileName);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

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
  web_show_ended: function() { window.weltbilder.showEnded(); },
  web_show_error: function(text) { window.weltbilder.showError(UTF8ToString(text)); },
});
