// The page around the game: it checks that the browser can run the game
// before downloading it, draws the splash until the game's first frame, says
// what is missing when the game cannot run, starts the sound at the first
// touch, picks the drawing buffer's pixel ratio, and installs the offline copy.
(function () {
  'use strict';

  var splash = document.getElementById('splash');
  var canvas = document.getElementById('canvas');
  var fill = splash.querySelector('.fill');
  var message = splash.querySelector('.message');
  var retry = splash.querySelector('.retry');
  var failed = false;

  // --- What the game needs of the browser ---

  // The smallest module with a tail call (return_call 0): browsers without
  // WebAssembly tail calls refuse it, as they would refuse the game.
  var TAIL_CALL_MODULE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2,
                                         1, 0, 10, 6, 1, 4, 0, 18, 0, 11]);

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || !WebAssembly.validate)
      return 'Tricube needs a browser that runs WebAssembly.';
    if (!WebAssembly.validate(TAIL_CALL_MODULE))
      return 'Tricube needs a newer browser: one with WebAssembly tail calls ' +
             '(Chrome or Edge 112, Firefox 121, Safari 18.2 or later).';
    var probe = document.createElement('canvas').getContext('webgl2');
    if (!probe)
      return 'Tricube needs WebGL 2, which this browser or its graphics settings do not offer.';
    var lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return null;
  }

  // The splash says why the game cannot go on; a download that failed may be
  // tried again.
  function showFailure(text, canRetry) {
    if (failed) return;
    failed = true;
    splash.hidden = false;
    splash.querySelector('.track').hidden = true;
    message.textContent = text;
    message.hidden = false;
    retry.hidden = !canRetry;
    window.tricubeFailure = text;  // what the browser test reads
  }
  retry.addEventListener('click', function () { window.location.reload(); });

  function looksLikeNetwork(text) {
    return !navigator.onLine || /network|fetch|failed to load|XHR|status|404|503/i.test(text);
  }

  // An abort or an error before the game ran: what it needs, in words.
  function explain(what) {
    var text = String(what || '');
    if (looksLikeNetwork(text))
      showFailure('Tricube could not be downloaded. Check the connection and try again.', true);
    else if (/CompileError|LinkError|tail/i.test(text))
      showFailure('Tricube needs a newer browser: one with WebAssembly tail calls ' +
                  '(Chrome or Edge 112, Firefox 121, Safari 18.2 or later).', false);
    else if (/memory|OOM/i.test(text))
      showFailure('Tricube needs more memory than the browser gives it. ' +
                  'Close other tabs and try again.', true);
    else
      showFailure('Tricube stopped (' + text.slice(0, 160) + '). It needs a browser with ' +
                  'WebAssembly tail calls and WebGL 2.', true);
  }

  // --- Sound at the first touch ---

  // Browsers start sound only from a user's activation: the end of a touch,
  // a pointer's release, a click or a key. SDL cancels a touch's default, so
  // no click follows a tap: each of these events tries, and the page keeps
  // listening until every sound context runs.
  var audioContexts = [];
  var NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    var RecordedAudioContext = class extends NativeAudioContext {
      constructor(options) {
        super(options);
        audioContexts.push(this);
        listenForUnlock();
      }
    };
    window.AudioContext = RecordedAudioContext;
    if (window.webkitAudioContext) window.webkitAudioContext = RecordedAudioContext;
  }
  var UNLOCK_EVENTS = ['touchend', 'pointerup', 'click', 'keydown'];
  var listening = false;

  function allRunning() {
    return audioContexts.length > 0 && audioContexts.every(function (context) {
      return context.state === 'running' || context.state === 'closed';
    });
  }

  function unlockAudio() {
    if (document.hidden) return;
    audioContexts.forEach(function (context) {
      if (context.state === 'suspended') context.resume().then(stopWhenRunning, function () {});
    });
    stopWhenRunning();
  }

  function stopWhenRunning() {
    if (!listening || !allRunning()) return;
    listening = false;
    UNLOCK_EVENTS.forEach(function (type) { window.removeEventListener(type, unlockAudio, true); });
  }

  function listenForUnlock() {
    if (listening) return;
    listening = true;
    UNLOCK_EVENTS.forEach(function (type) { window.addEventListener(type, unlockAudio, true); });
  }
  listenForUnlock();

  // A hidden tab is silent: its sound waits until the page shows again.
  document.addEventListener('visibilitychange', function () {
    audioContexts.forEach(function (context) {
      if (document.hidden && context.state === 'running') context.suspend();
    });
    if (!document.hidden) {
      listenForUnlock();
      unlockAudio();
    }
  });

  // --- The drawing buffer's pixel ratio ---

  // A phone's screen has up to three device pixels a CSS pixel; the game draws
  // at two at most, and fewer while frames come late: when the frame gaps stay
  // above 20 ms for a second, the ratio steps down; when they stay short for a
  // few seconds, it steps back up (more slowly each time it had to come down again).
  var ratio = {
    steps: [],
    step: 0,
    gaps: [],
    last: 0,
    windowStart: 0,
    goodWindows: 0,
    upAfter: 3,
    lastUpAt: -1e9,
  };
  (function () {
    var top = Math.min(window.devicePixelRatio || 1, 2);
    var floor = Math.min(window.devicePixelRatio || 1, 1);
    for (var value = top; value > floor + 0.05; value *= 0.8) ratio.steps.push(value);
    ratio.steps.push(floor);
  })();
  var SLOW_GAP_MS = 20;
  var FAST_GAP_MS = 18;

  function currentRatio() {
    return ratio.steps[ratio.step];
  }

  function setRatioStep(step) {
    if (step === ratio.step) return;
    ratio.step = step;
    // SDL sizes its canvas again on a resize of the page, at the ratio above.
    window.dispatchEvent(new Event('resize'));
  }

  function median(values) {
    var sorted = values.slice().sort(function (a, b) { return a - b; });
    return sorted[Math.floor(sorted.length / 2)];
  }

  function watchFrames(now) {
    window.requestAnimationFrame(watchFrames);
    var gap = now - ratio.last;
    ratio.last = now;
    // A hidden page or a paused tab is no slow frame.
    if (gap > 250 || document.hidden) {
      ratio.gaps = [];
      ratio.windowStart = now;
      return;
    }
    ratio.gaps.push(gap);
    if (now - ratio.windowStart < 1000 || ratio.gaps.length < 10) return;
    var typical = median(ratio.gaps);
    ratio.gaps = [];
    ratio.windowStart = now;
    if (typical > SLOW_GAP_MS && ratio.step < ratio.steps.length - 1) {
      // Came straight down again after a step up: wait longer next time.
      if (now - ratio.lastUpAt < 4000) ratio.upAfter = Math.min(ratio.upAfter * 2, 60);
      ratio.goodWindows = 0;
      setRatioStep(ratio.step + 1);
    } else if (typical < FAST_GAP_MS && ratio.step > 0) {
      if (++ratio.goodWindows >= ratio.upAfter) {
        ratio.goodWindows = 0;
        ratio.lastUpAt = now;
        setRatioStep(ratio.step - 1);
      }
    } else {
      ratio.goodWindows = 0;
    }
  }

  // --- Start ---

  // The game runs: the offline copy is installed once its files are all in.
  function gameStarted() {
    Module.gameStarted = true;
    if ('serviceWorker' in navigator && window.isSecureContext)
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.log('no offline copy: ' + error);
      });
  }

  // The first frame is drawn: the splash gives way, and the frames are
  // watched from a little later on (the loading screen's first steps are long by nature).
  function firstFrame() {
    splash.hidden = true;
    Module.firstFrameAt = performance.now();
    setTimeout(function () {
      ratio.last = ratio.windowStart = performance.now();
      window.requestAnimationFrame(watchFrames);
    }, 2000);
  }

  window.Module = {
    canvas: canvas,
    // The game decodes its own pictures and makes its own sounds: the packed
    // files need not be decoded by the browser as they arrive.
    noImageDecoding: true,
    noAudioDecoding: true,
    // The drawing buffer's pixels per CSS pixel (web/library.js gives it to SDL).
    drawingRatio: currentRatio,
    // Emscripten reports "Downloading data... (done/total)" while the packed
    // resources arrive.
    setStatus: function (text) {
      var got = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (got) fill.style.width = (100 * got[1] / got[3]) + '%';
    },
    onGameStarted: gameStarted,
    onFirstFrame: firstFrame,
    onGameFailed: function () {
      showFailure('Tricube needs WebGL 2, which this browser or its graphics settings do not offer.',
                  false);
    },
    onAbort: explain,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Errors before the game's first frame are the splash's to explain.
  window.addEventListener('error', function (event) {
    if (!Module.gameStarted) explain(event.message || (event.error && event.error.message));
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (!Module.gameStarted) explain(event.reason && (event.reason.message || event.reason));
  });

  var missing = missingFeature();
  if (missing) {
    showFailure(missing, false);
    return;
  }
  var script = document.createElement('script');
  script.src = 'index.js';
  script.onerror = function () { explain('network: index.js failed to load'); };
  document.body.appendChild(script);
})();
