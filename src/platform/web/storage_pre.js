// SPDX-License-Identifier: MIT
// Runs in the browser before the game's main(), inside tiltball.js.
//
// The data folder (/data: the preferences store and the replays) lives in IndexedDB: it is
// mounted and filled from there before main() opens anything in it, and copied back whenever the
// game has committed a write (Module.tiltballFlushData, called by the platform's storage flush).
// One copy runs at a time; writes made during a copy are taken by one more copy after it.
//
// Sound: the browser starts an AudioContext only after a user gesture. Emscripten's OpenAL tries
// once, on the first key, mouse or touch; iOS accepts only the end of a touch, so every gesture
// tries again until the sound runs.

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function tiltballMountData() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('tiltball-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('tiltball: the saved data cannot be read from IndexedDB (' + error + '); starting fresh');
    removeRunDependency('tiltball-data');
  });
});

(function () {
  var running = false;
  var again = false;
  function copyDone(error) {
    if (error) console.warn('tiltball: saving to IndexedDB failed (' + error + ')');
    if (again) {
      again = false;
      FS.syncfs(false, copyDone);
      return;
    }
    running = false;
  }
  Module['tiltballFlushData'] = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, copyDone);
  };
})();

(function () {
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }
  if (typeof document !== 'undefined') {
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resumeSound, true);
    });
  }
})();
