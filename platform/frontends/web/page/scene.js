  // Scenes on the page: the record button offers the scene so far as a
  // download when it stops, and a scene opened with the open button or
  // dropped on the page is played from a new start of the program (a scene
  // plays from the start), after which the user goes on by hand. The scene
  // waits for the new start in the tab's session storage.
  (function() {
    var program = document.body.dataset.program;
    var key = 'weltbilder-scene-' + program;
    var record = document.getElementById('record-scene');
    var chooser = document.getElementById('scene-file');
    var recording = false;

    // A scene as a link: "#scene=" and the script deflated by the browser
    // (CompressionStream), in base64url, so the part after "#" carries it
    // wherever the page is, a copied folder opened from file:// too. A link
    // longer than this is no scene of ours, nor is a script beyond the 16 MiB
    // a script file may hold.
    var linkPrefix = '#scene=';
    var longestLink = 1 << 20;
    var longestScene = 16 << 20;

    function base64url(bytes) {
      var binary = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    }

    function bytesOf(text) {
      if (!/^[A-Za-z0-9_-]*$/.test(text)) throw 'corrupt';
      var binary;
      try {
        binary = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
      } catch (e) {
        throw 'corrupt';
      }
      var bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    }

    // The link leaves out the scene's comments but its first line, the
    // header that names the program: they play no part, and a link is the
    // shorter for it.
    function linkOf(scene) {
      var lines = scene.split('\n').filter(function(line, i) { return i === 0 || line.charAt(0) !== '#'; });
      var packed = new Blob([lines.join('\n')]).stream().pipeThrough(new CompressionStream('deflate'));
      return new Response(packed).arrayBuffer().then(function(buffer) {
        return linkPrefix + base64url(new Uint8Array(buffer));
      });
    }

    // The scene a link holds, or a rejection with what is wrong with it:
    // 'corrupt', 'too-long' or 'other:<program>'.
    function sceneOfLink(payload) {
      return new Promise(function(resolve) {
        if (payload.length > longestLink) throw 'too-long';
        var reader = new Blob([bytesOf(payload)]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
        var parts = [];
        var size = 0;
        resolve(reader.read().then(function more(got) {
          if (got.done) return parts;
          size += got.value.length;
          if (size > longestScene) {
            reader.cancel();
            throw 'too-long';
          }
          parts.push(got.value);
          return reader.read().then(more);
        }, function() { throw 'corrupt'; }));
      }).then(function(parts) {
        var text;
        try {
          var whole = new Uint8Array(parts.reduce(function(n, part) { return n + part.length; }, 0));
          parts.reduce(function(at, part) { whole.set(part, at); return at + part.length; }, 0);
          text = new TextDecoder('utf-8', {fatal: true}).decode(whole);
        } catch (e) {
          throw 'corrupt';
        }
        var header = /^# (\S+) \S+ scene\b/.exec(text);
        if (!header) throw 'corrupt';
        if (header[1] !== program) throw 'other:' + header[1];
        return text;
      });
    }

    // In the page's language.
    function tellLinkProblem(problem) {
      var other = String(problem).indexOf('other:') === 0 ? String(problem).slice(6) : '';
      var key = problem === 'too-long' ? 'link-too-long' : other ? 'link-other' : 'link-damaged';
      var text = window.pageTexts.text(key, {program: program, other: other});
      var notice = document.getElementById('notice');
      notice.textContent = text;
      notice.classList.add('shown');
    }

    // The link button: the scene so far into the address, onto the
    // clipboard where the browser lets the page write it, and shown to be
    // copied by hand.
    window.weltbilder.showLink = function(scene) {
      linkOf(scene).then(function(hash) {
        history.replaceState(null, '', location.pathname + location.search + hash);
        var link = location.href;
        var field = document.getElementById('link-text');
        var said = document.getElementById('link-said');
        field.value = link;
        said.textContent = window.pageTexts.text('link-said', {length: link.length});
        document.getElementById('link-box').classList.add('shown');
        var copied = navigator.clipboard && navigator.clipboard.writeText
            ? navigator.clipboard.writeText(link) : Promise.reject();
        copied.then(function() {
          said.textContent += window.pageTexts.text('link-copied');
        }, function() {
          said.textContent += window.pageTexts.text('link-selected');
        });
      });
    };

    // A scene opened from a file; else the one of a link in the page's
    // address; else none. The program waits for the promise.
    window.weltbilder.takeScene = function() {
      var text = sessionStorage.getItem(key);
      sessionStorage.removeItem(key);
      if (text !== null) return Promise.resolve(text);
      if (location.hash.indexOf(linkPrefix) !== 0) return Promise.resolve(null);
      return sceneOfLink(location.hash.slice(linkPrefix.length)).catch(function(problem) {
        tellLinkProblem(problem);
        return null;
      });
    };

    function showRecording() {
      window.pageTexts.show(record, recording ? 'record-stop' : 'record-scene');
      record.classList.toggle('recording', recording);
    }

    function openScene(file) {
      if (!file) return;
      file.text().then(function(text) {
        sessionStorage.setItem(key, text);
        // The address no longer holds the scene that plays.
        if (location.hash) history.replaceState(null, '', location.pathname + location.search);
        location.reload();
      });
    }

    record.addEventListener('click', function() {
      if (recording && Module._web_save_scene) Module._web_save_scene();
      recording = !recording;
      showRecording();
    });
    document.getElementById('open-scene').addEventListener('click', function() { chooser.click(); });
    chooser.addEventListener('change', function() { openScene(chooser.files[0]); });
    document.addEventListener('dragover', function(e) { e.preventDefault(); });
    document.addEventListener('drop', function(e) {
      e.preventDefault();
      openScene(e.dataTransfer.files[0]);
    });
    document.getElementById('link-scene').addEventListener('click', function() {
      if (Module._web_make_link) Module._web_make_link();
    });
    document.getElementById('link-text').addEventListener('focus', function(e) { e.target.select(); });
    document.getElementById('link-close').addEventListener('click', function() {
      document.getElementById('link-box').classList.remove('shown');
    });
    document.getElementById('notice').addEventListener('click', function(e) {
      e.currentTarget.classList.remove('shown');
    });
    showRecording();
  })();
