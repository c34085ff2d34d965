// The page's side of the browser version, run before the game's module: what the browser must have, the options
// from the page's address, the loading bar, messages for what the game cannot show itself, and the saved progress
// kept in IndexedDB.
var kDataFolder = '/data';

function PageElement(id) { return document.getElementById(id); }

// A message over the game; a tap on it puts it away.
function ShowMessage(text) {
  var box = PageElement('message');
  var line = document.createElement('p');
  line.textContent = text;
  box.appendChild(line);
  box.hidden = false;
}

// What the game needs and this browser lacks, in words for the player; empty when it has everything.
function MissingBrowserFeatures() {
  var missing = [];
  if (!document.createElement('canvas').getContext('webgl2')) missing.push('WebGL 2');
  // A module whose one function ends in a tail call (return_call): routines resume each other that way.
  var tailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0,
                                 11]);
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(tailCall)) missing.push('WebAssembly with tail calls');
  return missing.join(' and ');
}

// "?scene=1&ads=off&dev" passes "--scene 1 --ads off --dev", as on the desktop's command line.
function ArgumentsOf(query) {
  var args = [];
  new URLSearchParams(query).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
}

// "Downloading data... (300/1200)" moves the bar; an empty status means everything has loaded.
function ShowLoading(status) {
  var loading = PageElement('loading');
  var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
  if (parts) PageElement('loading-bar').style.width = (100 * parts[1] / parts[2]) + '%';
  loading.hidden = status === '';
}

// The store writes its file whole in the page's memory (a temporary file renamed over the old one); the folder then
// goes to IndexedDB in one transaction, so a tab closed at any moment keeps the previous save or the new one. A
// change is noticed after the frame that made it; one copy runs at a time and a change during it starts another.
var SavedProgress = {
  signature: '',
  copying: false,
  unavailable: false,
  failed: false,

  Signature: function () {
    return FS.readdir(kDataFolder).filter(function (name) { return name !== '.' && name !== '..'; })
      .map(function (name) {
        var stat = FS.stat(kDataFolder + '/' + name);
        return name + ':' + stat.size + ':' + stat.mtime.getTime();
      }).join('|');
  },

  Load: function () {
    FS.mkdir(kDataFolder);
    // Without IndexedDB (some private windows) the store lives in the page's memory alone.
    if (!window.indexedDB) return SavedProgress.Unavailable();
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency('saved-progress');
    FS.syncfs(true, function (error) {
      if (error) SavedProgress.Unavailable();
      SavedProgress.signature = SavedProgress.Signature();
      removeRunDependency('saved-progress');
    });
  },

  Unavailable: function () {
    SavedProgress.unavailable = true;
    ShowMessage('This browser keeps no data for this page: progress lasts until the page closes.');
  },

  KeepChanges: function () {
    if (SavedProgress.copying || SavedProgress.unavailable) return;
    var signature = SavedProgress.Signature();
    if (signature === SavedProgress.signature) return;
    SavedProgress.copying = true;
    FS.syncfs(false, function (error) {
      SavedProgress.copying = false;
      // A copy that failed (the browser's storage is full) is tried again with the next change, not every frame.
      SavedProgress.signature = signature;
      if (error && !SavedProgress.failed) ShowMessage('Progress could not be saved in this browser: ' + error);
      SavedProgress.failed = !!error;
      if (!error) SavedProgress.KeepChanges();
    });
  },
};

(function () {
  var missing = MissingBrowserFeatures();
  if (missing) {
    ShowMessage('Pathblast needs ' + missing + ', which this browser does not have. ' +
                'A current browser on a phone or a computer runs it.');
    PageElement('loading').hidden = true;
    throw new Error('Pathblast cannot run here: no ' + missing);
  }
  PageElement('message').addEventListener('click', function (event) {
    event.currentTarget.hidden = true;
    event.currentTarget.textContent = '';
  });
  // The game's own pause and silence come from SDL's visibility events; this keeps the last change on the way out.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && typeof FS === 'object') SavedProgress.KeepChanges();
  });
})();

Module.canvas = PageElement('canvas');
Module.arguments = ['--data-dir', kDataFolder].concat(ArgumentsOf(location.search));
Module.setStatus = ShowLoading;
// The packed assets' loader may have put its own step here already.
(Module.preRun = Module.preRun || []).push(SavedProgress.Load);
Module.postMainLoop = SavedProgress.KeepChanges;
// The game's error lines (a store that was set aside, a failed save) and its refusal of an option from the address
// are the player's business too.
Module.printErr = function (text) {
  console.error(text);
  if (text.indexOf('[error] ') === 0) ShowMessage(text.substring(8));
  else if (text.indexOf('pathblast: ') === 0) ShowMessage(text);
};
Module.onAbort = function (what) { ShowMessage('The game stopped: ' + what); };
