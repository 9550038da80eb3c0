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

    window.weltbilder.takeScene = function() {
      var text = sessionStorage.getItem(key);
      sessionStorage.removeItem(key);
      return text;
    };

    function showRecording() {
      window.pageTexts.show(record, recording ? 'record-stop' : 'record-scene');
      record.classList.toggle('recording', recording);
    }

    function openScene(file) {
      if (!file) return;
      file.text().then(function(text) {
        sessionStorage.setItem(key, text);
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
    showRecording();
  })();
