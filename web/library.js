// Browser helpers the game's C++ calls into (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio asks the browser to start sound at the first tap or key
  // (autoResumeAudioContext) and calls back into the wasm (dynCall): this
  // makes sure both are part of the page.
  tricube_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tricube_audio_helpers: function () {},

  // The saved folder: files that survive a reload of the page, kept in the
  // browser's IndexedDB (IDBFS). It is loaded before the game starts and
  // stored again after each change the game reports. IDBFS stores each file
  // whose time differs from the one it stored last: a file written again
  // within the millisecond of that store would look unchanged, so a store
  // starts only once the clock has moved past the newest file's time.
  $savedFolder__deps: ['$FS', '$IDBFS'],
  $savedFolder__postset: 'addOnPreRun(savedFolder.load);',
  $savedFolder: {
    path: '/saved',
    scheduled: false,
    storing: false,
    again: false,
    load: function () {
      FS.mkdir(savedFolder.path);
      FS.mount(IDBFS, {}, savedFolder.path);
      addRunDependency('saved folder');
      FS.syncfs(true, function (error) {
        if (error) err('the saved folder cannot be loaded: ' + error);
        removeRunDependency('saved folder');
      });
      // The browser test waits for the stores to be done before it reloads.
      Module['savedFolderBusy'] = function () {
        return savedFolder.scheduled || savedFolder.storing || savedFolder.again;
      };
    },
    newestFileTime: function () {
      var newest = 0;
      FS.readdir(savedFolder.path).forEach(function (name) {
        if (name !== '.' && name !== '..')
          newest = Math.max(newest, FS.stat(savedFolder.path + '/' + name).mtime.getTime());
      });
      return newest;
    },
    storeSoon: function () {
      if (savedFolder.scheduled) return;
      savedFolder.scheduled = true;
      setTimeout(savedFolder.storeWhenDue, 0);
    },
    storeWhenDue: function () {
      savedFolder.scheduled = false;
      if (savedFolder.storing) {
        savedFolder.again = true;
      } else if (Date.now() <= savedFolder.newestFileTime()) {
        savedFolder.storeSoon();
      } else {
        savedFolder.storing = true;
        savedFolder.store(function () {
          savedFolder.storing = false;
          if (savedFolder.again) {
            savedFolder.again = false;
            savedFolder.storeSoon();
          }
        });
      }
    },
    store: function (done) {
      FS.syncfs(false, function (error) {
        if (error) err('the saved folder cannot be stored: ' + error);
        if (done) done();
      });
    },
  },

  // A database in the saved folder committed: the commit is on file once the
  // wasm's call returns, so the store waits for that.
  tricube_saved_folder_changed__deps: ['$savedFolder'],
  tricube_saved_folder_changed: function () {
    savedFolder.storeSoon();
  },

  // The page is closing: the store starts at once, whatever else is under way.
  tricube_saved_folder_store__deps: ['$savedFolder'],
  tricube_saved_folder_store: function () {
    savedFolder.store(null);
  },

  // The drawing buffer's pixels per CSS pixel, which SDL reads as the
  // device's pixel ratio: the page's choice (web/page/page.js), at most 2.
  emscripten_get_device_pixel_ratio: function () {
    if (Module['drawingRatio']) return Module['drawingRatio']();
    return Math.min((typeof devicePixelRatio == 'number' && devicePixelRatio) || 1, 2);
  },

  // The seed a page address asks for ("index.html?seed=7"), or -1.
  // The browser's languages, most preferred first, joined by commas.
  tricube_page_languages: function (buffer, size) {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || 'en'];
    stringToUTF8(list.join(','), buffer, size);
  },

  // 1 when the page address asks for the session to be recorded (?record=1).
  tricube_page_record: function () {
    return new URLSearchParams(window.location.search).get('record') === '1' ? 1 : 0;
  },

  // Hands the player a text as a downloaded file.
  tricube_download: function (name, text) {
    var blob = new Blob([UTF8ToString(text)], {type: 'text/plain'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  },

  tricube_page_seed: function () {
    var text = new URLSearchParams(window.location.search).get('seed');
    var number = text === null ? NaN : Number(text);
    return Number.isSafeInteger(number) && number >= 0 ? number : -1;
  },
});
