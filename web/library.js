// Browser helpers the game's C++ calls into (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio asks the browser to start sound at the first tap or key
  // (autoResumeAudioContext) and calls back into the wasm (dynCall): this
  // makes sure both are part of the page.
  tricube_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tricube_audio_helpers: function () {},

  // The seed a page address asks for ("index.html?seed=7"), or -1.
  tricube_page_seed: function () {
    var text = new URLSearchParams(window.location.search).get('seed');
    var number = text === null ? NaN : Number(text);
    return Number.isSafeInteger(number) && number >= 0 ? number : -1;
  },
});
