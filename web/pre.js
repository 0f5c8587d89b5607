// The page's side of the game (linked before drovix.js's own code): the save file's folder on the
// browser's storage, copying it there behind the frames that wrote it, and what the page says when
// the game cannot keep progress or has closed.
var Module = typeof Module !== 'undefined' ? Module : {};

// SDL's sound calls the game's mixer through this, which this emscripten leaves out unless asked.
function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args);
}

// SDL's sound hands its audio context here: browsers keep it silent until the player touches the page
// or presses a key.
function autoResumeAudioContext(context) {
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () {
      if (context.state === 'suspended') context.resume();
    }, true);
  });
}
(function () {
  var saveDir = '/home/web_user/.local/share/drovix';
  var syncing = false, again = false, refused = false;

  function noticeStorage(problem) {
    if (refused) return;
    refused = true;
    if (Module.drovixNotice) Module.drovixNotice('storage', 'Progress will not be kept: ' + problem + '.');
  }
  function storageRestored() {
    refused = false;
    if (Module.drovixNotice) Module.drovixNotice('storage', '');
  }

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdirTree(saveDir);
    if (typeof indexedDB === 'undefined' || indexedDB === null) {
      noticeStorage('this browser offers no storage to the page');
      return;
    }
    FS.mount(IDBFS, {}, saveDir);
    addRunDependency('drovix-save');
    FS.syncfs(true, function (error) {
      // Refused storage (a private window, a blocked site): the game plays on without it.
      if (error) noticeStorage('the browser refused its storage (' + (error.name || error) + ')');
      removeRunDependency('drovix-save');
    });
  });

  // One copy at a time; writes during a copy are taken by the next one.
  Module.drovixSaveChanged = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) noticeStorage('the browser\'s storage is full or refused (' + (error.name || error) + ')');
      else if (refused) storageRestored();
      if (again) { again = false; Module.drovixSaveChanged(); }
    });
  };

  Module.drovixSaveIdle = function () { return !syncing; };

  Module.drovixClosed = function () {
    if (Module.drovixNotice) Module.drovixNotice('closed', 'The game has closed. Reload the page to play again.');
  };
})();
