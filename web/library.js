// Browser helpers the game's C++ calls into (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio asks the browser to start sound at the first tap or key
  // (autoResumeAudioContext) and calls back into the wasm (dynCall): this
  // makes sure both are part of the page.
  tricube_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tricube_audio_helpers: function () {},
});
