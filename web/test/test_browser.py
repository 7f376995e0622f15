#!/usr/bin/python3
"""The browser test of the web build (build/web): headless Chromium at a
phone's size (390 x 844, three device pixels each) with touch and the
browser's default policies. It checks that the hosted folder (dist/) holds
only the page's files and sends them compressed under its security policy,
runs the preference store's contract tests in a page, shows the page's word
where a browser cannot run the game, opens the player's page three times as
a first visit (the bytes sent, the time to the home screen and the longest
task, printed against their aims as ratios), finds its manifest and its
offline worker, then, with the server gone, starts the game from the offline
copy, hears sound after the first tap and wins level 1 by touches. It
measures the frame gaps of level 110 turning at pixel ratios 1 and 3, shows
the page sideways, and on the test page (the player's with the simulator's
hooks) plays a level to a win through the simulator, compares it with the
desktop's render of the same script, reloads, and checks that the player's
values and the analytics records survived.

    web/test/test_browser.py [--web build/web] [--desktop build/release] [--shots DIR]

Prints one line per check and the measures, and closes with "N passed, N
failed" and its run time; exits 1 when a check failed."""

import argparse
import base64
import io
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The page and the desktop render the same run: seed, clock and screen.
SIM_ARGS = ["--seed", "1", "--clock", "2026-12-23 10:00:00", "--size", "1080x1920"]
# The screen before the level: tutorials done, no rating prompt, no ads.
OPENING = [
    "pref set tutor1_finished int 1",
    "pref set tutor2_finished int 1",
    "pref set rating_off int 1",
    "ads unready",
    "wait 3",
    "level 1",
    "wait 4",
]
# The running game, played by touch: the same flags, set in the page's storage.
PREPARED_FLAGS = ["tutor1_finished", "tutor2_finished", "rating_off"]
TOUCH_OPENING = ["pref set %s int 1" % key for key in PREPARED_FLAGS] + ["wait 3"]
# Seconds between two touches on cubes: each one's flight and merge are over.
TOUCH_PAUSE = 1.5
# Player values written before the reload and read after it: one of each kind,
# a float that only nine digits bring back, a text with spaces, and a key deleted.
STORED = [
    ("set", "web.int", "int", "-42"),
    ("set", "web.float", "float", "0.1"),
    ("set", "web.text", "string", '"two words: ok"'),
    ("set", "web.deleted", "int", "7"),
]
EXPECTED_AFTER_RELOAD = {"web.int": -42, "web.float": 0.1, "web.text": "two words: ok",
                         "web.deleted": None}
# How far the page may stray from the desktop's render: the mean difference
# per channel (0-255), and the share of pixels off by more than 48 in a channel.
MEAN_LIMIT = 3.0
OFF_SHARE_LIMIT = 0.01
# The page's screen in the desktop's simulator: the phone's CSS size at the
# page's top drawing ratio, 2 (touch points are CSS pixels, half of these).
PAGE_SIZE = "780x1688"
PAGE_RATIO = 2.0
# The aims, printed as ratios (measure / aim; at most 1 meets the aim).
TRANSFER_AIM = 3 * 1024 * 1024
HOME_AIM_MS = 2000
LONGEST_TASK_AIM_MS = 200
FRAME_GAP_AIM = 1.5
# Level 110, without the interstitial ad its start would show.
LEVEL110_PREFS = [("curr_level", 110), ("adremoved", 1)]
# What dist/ may hold: the page's files, each with its compressed copies.
HOSTED_FILES = {"index.html", "page.js", "page.css", "manifest.webmanifest", "sw.js", "index.js",
                "index.wasm", "index.data", "favicon.ico", "icon-180.png", "icon-192.png",
                "icon-512.png", "icon-maskable-512.png"}
# Watches the page from before its first script: the sound that reaches the
# output (every node connected to a context's output is heard by an analyser
# too), the main thread's long tasks and the gaps between frames.
PROBES = """
window.__probe = {peak: 0, analysers: [], longTasks: [], gaps: [], recording: false, last: 0};
(function () {
  var probe = window.__probe;
  var connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target) {
    var result = connect.apply(this, arguments);
    if (target instanceof AudioDestinationNode) {
      var analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      probe.analysers.push(analyser);
    }
    return result;
  };
  var samples = new Float32Array(2048);
  setInterval(function () {
    probe.analysers.forEach(function (analyser) {
      analyser.getFloatTimeDomainData(samples);
      for (var i = 0; i < samples.length; ++i) probe.peak = Math.max(probe.peak, Math.abs(samples[i]));
    });
  }, 20);
  probe.audioState = function () {
    return probe.analysers.length ? probe.analysers[0].context.state : 'none';
  };
  // The buzzes the game asks for.
  probe.vibrations = [];
  var vibrate = navigator.vibrate;
  navigator.vibrate = function (pattern) {
    probe.vibrations.push(pattern);
    return vibrate ? vibrate.call(navigator, pattern) : true;
  };
  // What the sound did a moment after each change of the page's visibility.
  probe.visibility = [];
  document.addEventListener('visibilitychange', function () {
    var shown = document.visibilityState;
    setTimeout(function () { probe.visibility.push([shown, probe.audioState()]); }, 300);
  });
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (entry) { probe.longTasks.push(entry.duration); });
  }).observe({type: 'longtask', buffered: true});
  function frame(now) {
    if (probe.recording && probe.last) probe.gaps.push(now - probe.last);
    probe.last = now;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
"""


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print("ok      " + what)
        else:
            self.failed += 1
            print("FAILED  " + what + (": " + detail if detail else ""))
        return ok


def run_lines(driver, lines):
    """Runs script lines in the page; the state lines they printed."""
    states = []
    for line in lines:
        answer = browser.sim(driver, line)
        if not answer["ok"]:
            raise RuntimeError("the page refused %r: %s" % (line, answer["error"]))
        states += [json.loads(text) for text in answer["out"].splitlines() if text.strip()]
    return states


def winning_taps(state):
    """Taps that clear the level: its cubes three alike at a time, in build order."""
    by_type = {}
    for cube in state["cubes"]:
        by_type.setdefault(cube["type"], []).append(cube["id"])
    lines = []
    for ids in by_type.values():
        for start in range(0, len(ids), 3):
            lines += ["tap %d" % cube for cube in ids[start:start + 3]] + ["wait 0.4"]
    return lines


def desktop_state(desktop_dir, lines, folder):
    """Plays the lines with the desktop's simulator on the page's screen; the
    state at their end."""
    script = os.path.join(folder, "plan.sim")
    with open(script, "w") as out:
        out.write("\n".join(lines + ["state"]) + "\n")
    args = SIM_ARGS[:-1] + [PAGE_SIZE]
    printed = subprocess.run([os.path.join(desktop_dir, "tricube"), "sim", *args,
                              "--script", script], check=True, capture_output=True, text=True)
    return json.loads(printed.stdout.splitlines()[-1])


def plan_touch_win(desktop_dir, folder):
    """Where to touch to win level 1 from the home screen, found with the
    desktop's simulator on the page's seed and screen: the start button, then
    one cube at a time (three alike of three pictures cannot fill the tray)."""
    lines = TOUCH_OPENING[:]
    state = desktop_state(desktop_dir, lines, folder)
    x, y, width, height = state["rects"]["home/start btn"]
    touches = [(x + width / 2, y + height / 2)]
    # Inside the button, left of its text: where its green shows.
    green = (x + width * 0.1, y + height / 2)
    lines += ["tapxy %g %g" % touches[0], "wait 4"]
    for _ in range(30):
        state = desktop_state(desktop_dir, lines, folder)
        if state["flags"]["success"] or not state["cubes"]:
            break
        touches.append(tuple(state["cubes"][0]["screen"]))
        lines += ["tapxy %g %g" % touches[-1], "wait %g" % TOUCH_PAUSE]
    return touches, green, state["flags"]["success"]


def pixel_at(driver, point):
    """The colour the page shows at a point (device pixels of the page's
    screen): a screenshot of that spot alone."""
    x, y = point[0] / PAGE_RATIO, point[1] / PAGE_RATIO
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})
    image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    return image.getpixel((0, 0))


def wait_for_home(driver, button, seconds=60):
    """Waits until the page shows the home screen: its green level button
    drawn where the desktop's layout puts it. The page's clock then (ms since
    the page's start), or None."""
    end = time.time() + seconds
    while time.time() < end:
        red, green, blue = pixel_at(driver, button)
        if green > red + 40 and green > blue + 40:
            shown = driver.execute_script("return performance.now()")
            time.sleep(0.5)  # the button's pop-in animation settles
            return shown
        time.sleep(0.03)
    return None


def touch(driver, kind, point):
    """One touch event at a point of the page's screen (its device pixels)."""
    points = [] if kind == "touchEnd" else [{"x": point[0] / PAGE_RATIO,
                                               "y": point[1] / PAGE_RATIO}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def touch_tap(driver, x, y):
    """A finger's tap at a point of the page's screen."""
    touch(driver, "touchStart", (x, y))
    time.sleep(0.05)
    touch(driver, "touchEnd", (x, y))


# Player values the page's recorded session and its replay on the desktop must agree on.
REPLAYED_KEYS = ["curr_level", "game_coins_count", "currstars", "currlifes", "hint_count",
                 "tutor1_finished", "tutor2_finished"]


def replay_on_desktop(driver, desktop_dir, folder, checks):
    """The page recorded the session (?record=1): its script, played by the
    desktop's simulator, ends with the page's stored values."""
    recording = driver.execute_script("return Module.ccall('tricube_recording', 'string', [], []);")
    script = os.path.join(folder, "browser_session.sim")
    with open(script, "w") as out:
        out.write(recording + "".join("pref get %s\n" % key for key in REPLAYED_KEYS))
    printed = subprocess.run([os.path.join(desktop_dir, "tricube"), "sim", "--script", script],
                             capture_output=True, text=True)
    if not checks.check(printed.returncode == 0, "the page's recording plays on the desktop",
                        printed.stderr[-400:]):
        return
    desktop = {}
    for text in printed.stdout.splitlines():
        if text.startswith('{"pref"'):
            line = json.loads(text)
            desktop[line["pref"]] = line.get("value")
    page = {}
    for key in REPLAYED_KEYS:
        stored = driver.execute_script("return localStorage.getItem('tricube.prefs/%s')" % key)
        page[key] = int(stored[2:]) if stored else None
    checks.check(page == desktop, "the desktop's replay of the page's session stores what the page did",
                 "page %r, desktop %r" % (page, desktop))


def prepare_player(driver, url, flags, more=()):
    """The page's storage as a player who is past the tutorials has it (and
    more values: key and number)."""
    script = "localStorage.clear();" + "".join(
        "localStorage.setItem('tricube.prefs/%s', 'i:1');" % key for key in flags)
    script += "".join("localStorage.setItem('tricube.prefs/%s', 'i:%d');" % entry for entry in more)
    driver.get(url + "index.html?seed=1")
    driver.execute_script(script)


def touch_win(driver, url, plan, desktop_dir, folder, shots, checks):
    """Level 1 won by a finger in the running game (not the simulator), with
    the sound on from the first tap: the taps the desktop's simulator found,
    replayed as touches on a page with the same seed. The page records the
    session (?record=1), and the desktop's simulator replays it."""
    touches, button = plan
    prepare_player(driver, url, PREPARED_FLAGS)
    open_page(driver, url + "index.html?seed=1&record=1")
    if not checks.check(wait_for_home(driver, button), "the running game shows home"):
        return
    state_before = driver.execute_script("return __probe.audioState()")
    touch_tap(driver, *touches[0])
    try:
        state = browser.wait_for(driver, "var s = __probe.audioState(); return s === 'running' && s",
                                 5)
    except TimeoutError:
        state = driver.execute_script("return __probe.audioState()")
    checks.check(state_before == "suspended" and state == "running",
                 "the sound waits for the first tap and runs after it (default autoplay policy)",
                 "%s before the tap, %s after it" % (state_before, state))
    time.sleep(4)
    for point in touches[1:]:
        touch_tap(driver, *point)
        time.sleep(TOUCH_PAUSE + 0.3)
    peak = driver.execute_script("return __probe.peak")
    checks.check(peak > 0.01, "the cubes' sounds reach the output (peak %.3f)" % peak)
    buzzes = driver.execute_script("return __probe.vibrations")
    checks.check(len(buzzes) > 0, "the merges buzz through navigator.vibrate (%r)" % buzzes[:5])
    level_script = "return localStorage.getItem('tricube.prefs/curr_level')"
    try:
        level = browser.wait_for(driver, level_script + " === 'i:2' && 'i:2'", 20)
    except TimeoutError:
        level = driver.execute_script(level_script)
    driver.save_screenshot(os.path.join(shots, "touch_victory.png"))
    checks.check(level == "i:2", "level 1 is won by touches in the running game, offline",
                 "curr_level %r" % level)
    replay_on_desktop(driver, desktop_dir, folder, checks)


def desktop_render(desktop_dir, lines, folder):
    """Plays the lines with the desktop's simulator, rendered; its screenshot."""
    script = os.path.join(folder, "desktop.sim")
    with open(script, "w") as out:
        out.write("\n".join(lines + ["screenshot desktop.png"]) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([os.path.join(desktop_dir, "tricube"), "sim", "--render", *SIM_ARGS,
                    "--script", script], cwd=folder, env=env, check=True,
                   stdout=subprocess.DEVNULL)
    return Image.open(os.path.join(folder, "desktop.png")).convert("RGB")


def compare(page, desktop):
    """The mean difference per channel and the share of pixels far off."""
    difference = ImageChops.difference(page, desktop)
    mean = max(ImageStat.Stat(difference).mean)
    far = difference.convert("L").point(lambda value: 255 if value > 48 else 0)
    share = ImageStat.Stat(far).mean[0] / 255
    return mean, share


def analytics_records(driver):
    """The analytics records stored in the page, oldest first."""
    lines = driver.execute_script(
        "return Module.ccall('tricube_analytics_records', 'string', [], []);")
    return [json.loads(line) for line in lines.splitlines() if line.strip()]


def start_simulator(driver):
    """The page's simulator, rendering, on the same run as the desktop's."""
    return browser.sim_start(driver, " ".join(
        '"%s"' % word if " " in word else word for word in ["--render", *SIM_ARGS]))


def open_page(driver, url):
    driver.get(url)
    browser.wait_for(driver, "return window.Module && Module.gameStarted", 120)


def contract_tests(driver, url, checks):
    """The preference store's GoogleTest contract cases, run in the page
    prefs_contract.html (build/web/test/): one check per case, from its report."""
    driver.get(url + "prefs_contract.html")
    lines, end = [], time.time() + 120
    # GoogleTest's last line: "[==========] N tests from M test suites ran. (T ms total)".
    while time.time() < end and not any("[==========]" in line and " ran." in line
                                        for line in lines):
        time.sleep(0.2)
        lines += browser.console(driver)
    cases = 0
    for line in lines:
        for mark, ok in (("[       OK ] ", True), ("[  FAILED  ] ", False)):
            # A case's own line ends with its time; the summary repeats names without.
            if mark in line and " ms)" in line:
                name = line.split(mark)[1].split(" (")[0].strip('" ')
                checks.check(ok, "in the browser: " + name)
                cases += 1
    checks.check(any("/Browser (" in line and "[       OK ]" in line for line in lines),
                 "the contract cases ran on the browser's store", "%d cases seen" % cases)


def hosted_folder(dist, url, checks):
    """dist/ holds the page's files alone, and the server sends them
    compressed, under the page's security policy."""
    names = set(os.listdir(dist))
    stray = sorted(name for name in names if name not in HOSTED_FILES and not (
        name.endswith((".br", ".gz")) and name[:-3] in HOSTED_FILES))
    checks.check(HOSTED_FILES <= names and not stray, "dist/ holds only the page's files",
                 "missing %r, stray %r" % (sorted(HOSTED_FILES - names), stray))
    request = urllib.request.Request(url + "index.wasm", headers={"Accept-Encoding": "br, gzip"})
    with urllib.request.urlopen(request) as answer:
        encoding, kind = answer.headers.get("Content-Encoding"), answer.headers.get("Content-Type")
    checks.check(encoding == "br" and kind == "application/wasm",
                 "the server sends the brotli copy with the file's type",
                 "%s, %s" % (encoding, kind))
    with urllib.request.urlopen(url + "index.html") as answer:
        policy = answer.headers.get("Content-Security-Policy") or ""
        page = answer.read().decode()
    checks.check("script-src 'self' 'wasm-unsafe-eval'" in policy and "<script>" not in page,
                 "the page is sent with its script policy and has no inline script", policy)


def failure_messages(driver, url, checks):
    """The page's word where the game cannot run: a browser without tail
    calls is told so before anything downloads; a lost download offers a retry."""
    driver.execute_cdp_cmd("Network.enable", {})
    no_tail_calls = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "WebAssembly.validate = function () { return false; };"})
    driver.get(url + "index.html")
    text = browser.wait_for(driver, "return window.tricubeFailure", 20)
    downloads = driver.execute_script(
        "return performance.getEntriesByType('resource').filter("
        "function (e) { return /index\\.(js|wasm|data)/.test(e.name); }).length")
    checks.check("tail calls" in text and downloads == 0,
                 "a browser without WebAssembly tail calls is told what it needs", text)
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                           {"identifier": no_tail_calls["identifier"]})
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*index.data*"]})
    driver.get(url + "index.html")
    text = browser.wait_for(driver, "return window.tricubeFailure", 60)
    retry = driver.execute_script("return !document.querySelector('#splash .retry').hidden")
    checks.check("connection" in text and retry, "a failed download says so and offers a retry",
                 "%r, retry %r" % (text, retry))
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})


def forget_site(driver, url):
    """The browser as on a first visit to the site: no storage, no offline
    copy, nothing in its cache."""
    driver.get("about:blank")
    driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                           {"origin": url.rstrip("/"), "storageTypes": "all"})
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})


def first_visits(driver, url, button, shots, checks, measures):
    """Three first visits: the bytes each sends, the time until home shows,
    the longest task; then the manifest and the offline copy the last one installed."""
    homes, transfers, longest = [], [], []
    for _ in range(3):
        forget_site(driver, url)
        # The tutorials' flags set on an address of the site that is not the
        # game's page, so that nothing of the game is fetched before.
        driver.get(url + "manifest.webmanifest")
        driver.execute_script("".join("localStorage.setItem('tricube.prefs/%s', 'i:1');" % key
                                      for key in PREPARED_FLAGS))
        open_page(driver, url + "index.html")
        shown = wait_for_home(driver, button)
        if not checks.check(shown, "the player's page comes to the home screen"):
            return
        homes.append(shown)
        transfers.append(driver.execute_script(
            "return performance.getEntriesByType('navigation').concat("
            "performance.getEntriesByType('resource')).reduce("
            "function (sum, entry) { return sum + entry.transferSize; }, 0)"))
        longest.append(driver.execute_script(
            "return Math.max.apply(null, [0].concat(__probe.longTasks))"))
    driver.save_screenshot(os.path.join(shots, "home.png"))
    transfer = statistics.median(transfers)
    measures.append(("first visit's transfer", "%.2f MB" % (transfer / 1048576),
                     transfer / TRANSFER_AIM))
    measures.append(("time to home, median of three", "%.0f ms" % statistics.median(homes),
                     statistics.median(homes) / HOME_AIM_MS))
    measures.append(("longest task at start, median of three", "%.0f ms" % statistics.median(longest),
                     statistics.median(longest) / LONGEST_TASK_AIM_MS))
    checks.check(transfer <= TRANSFER_AIM, "a first visit transfers at most 3 MB (%.2f MB)"
                 % (transfer / 1048576))
    checks.check(driver.execute_script("return typeof Module._tricube_sim_line === 'undefined' && "
                                       "typeof Module._tricube_analytics_records === 'undefined'"),
                 "the player's page has no simulator hooks")

    manifest = driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        var link = document.querySelector('link[rel=manifest]');
        fetch(link.href).then(function (r) { return r.json(); }).then(function (m) {
          return Promise.all(m.icons.map(function (icon) {
            return fetch(new URL(icon.src, link.href)).then(function (r) {
              return r.ok && r.headers.get('Content-Type') === 'image/png'; });
          })).then(function (icons) { done([m, icons]); });
        }, function (e) { done(String(e)); });""")
    ok = isinstance(manifest, list) and manifest[0].get("display") == "standalone" and \
        manifest[0].get("orientation") == "portrait" and manifest[0].get("theme_color") and \
        len(manifest[1]) >= 2 and all(manifest[1])
    checks.check(ok, "the page links a manifest (standalone, portrait, theme colour, icons)",
                 repr(manifest)[:300])
    cached = driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(function (registration) {
          return caches.keys().then(function (names) {
            return caches.open(names[0]).then(function (cache) { return cache.keys(); })
              .then(function (requests) {
                done([registration.active.scriptURL, names, requests.length]); });
          });
        }, function (e) { done(String(e)); });""")
    checks.check(isinstance(cached, list) and cached[0].endswith("/sw.js") and cached[2] >= 10,
                 "the offline worker runs and has cached the build's files", repr(cached))


def hidden_tab_is_silent(driver, checks):
    """Another tab in front: the game's sound is suspended, and runs again
    when the game's tab is back."""
    game = driver.current_window_handle
    driver.switch_to.new_window("tab")
    time.sleep(1.5)
    driver.close()
    driver.switch_to.window(game)
    time.sleep(1)
    seen = driver.execute_script("return __probe.visibility")
    checks.check(seen == [["hidden", "suspended"], ["visible", "running"]],
                 "the sound is suspended while the tab is hidden", repr(seen))


def plan_level110(desktop_dir, folder):
    """Where to touch to start level 110 from home (the special offer it
    shows closed first), where the start button's green shows, and a point on
    its board, found with the desktop's simulator: (close, start, green,
    board), or None when the level did not start."""
    lines = [line for line in TOUCH_OPENING if line != "wait 3"] + [
        "pref set %s int %d" % entry for entry in LEVEL110_PREFS] + ["wait 3"]
    state = desktop_state(desktop_dir, lines, folder)
    points = []
    for name in ("special offer/content/close btn", "home/start btn"):
        x, y, width, height = state["rects"][name]
        points.append((x + width / 2, y + height / 2))
        lines += ["tapxy %g %g" % points[-1], "wait 1"]
    green = (x + width * 0.1, y + height / 2)
    state = desktop_state(desktop_dir, lines + ["wait 3"], folder)
    if state["level"] != 110 or not state["cubes"]:
        return None
    xs = [cube["screen"][0] for cube in state["cubes"]]
    ys = [cube["screen"][1] for cube in state["cubes"]]
    return points[0], points[1], green, ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)


def wait_for_colour(driver, point, red_wins, seconds=30):
    """Waits until the page shows a red (or green) spot at point."""
    end = time.time() + seconds
    while time.time() < end:
        red, green, blue = pixel_at(driver, point)
        if (red > green + 60 and red > blue + 60) if red_wins else \
                (green > red + 40 and green > blue + 40):
            return True
        time.sleep(0.05)
    return False


def frame_gap(driver, url, plan, shots, name):
    """The median gap between frames while a finger turns level 110: the
    level started by touches, a few seconds of turning for the drawing ratio
    to settle, then three measured; with the canvas's size. None when the
    level did not start."""
    close, start, green, (x, y) = plan
    prepare_player(driver, url, PREPARED_FLAGS, LEVEL110_PREFS)
    open_page(driver, url + "index.html?seed=1")
    if not wait_for_colour(driver, close, red_wins=True):
        return None
    touch_tap(driver, *close)
    if not wait_for_colour(driver, green, red_wins=False):
        return None
    time.sleep(0.5)
    touch_tap(driver, *start)
    time.sleep(4)
    touch(driver, "touchStart", (x, y))
    began = time.time()
    step = 0
    while time.time() - began < 9:
        if time.time() - began > 6 and not driver.execute_script("return __probe.recording"):
            driver.execute_script("__probe.gaps = []; __probe.recording = true;")
        step += 1
        offset = 120 * (1 if (step // 30) % 2 == 0 else -1) * ((step % 30) / 30)
        touch(driver, "touchMove", (x + offset, y))
        time.sleep(0.016)
    touch(driver, "touchEnd", (x, y))
    gaps = driver.execute_script("__probe.recording = false; return __probe.gaps")
    canvas = driver.execute_script("return [Module.canvas.width, Module.canvas.height]")
    driver.save_screenshot(os.path.join(shots, "level110_%s.png" % name))
    return (statistics.median(gaps), canvas) if gaps else None


def frame_gaps(driver, url, plan, folder, shots, checks, measures):
    """Level 110 turning at ratio 3 against ratio 1 (a second browser at
    ratio 1), in the same run."""
    if not checks.check(plan, "the desktop's simulator starts level 110 by touches"):
        return
    three = frame_gap(driver, url, plan, shots, "ratio3")
    metrics = dict(browser.PHONE, pixelRatio=1.0)
    with browser.phone_browser(os.path.join(folder, "profile1"), metrics) as flat:
        flat.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBES})
        one = frame_gap(flat, url, plan, shots, "ratio1")
    if not checks.check(one and three, "level 110 turns at pixel ratios 1 and 3",
                        "%r, %r" % (one, three)):
        return
    (gap_one, canvas_one), (gap_three, canvas_three) = one, three
    measures.append(("level 110 turning, frame gap at ratio 3 over ratio 1",
                     "%.1f ms over %.1f ms (canvas %dx%d, %dx%d)" % (
                         gap_three, gap_one, *canvas_three, *canvas_one),
                     gap_three / gap_one / FRAME_GAP_AIM))
    checks.check(canvas_three[0] <= 2 * browser.PHONE["width"],
                 "the drawing buffer stays at ratio 2 or below", repr(canvas_three))


def landscape(driver, url, shots, checks):
    """A phone held sideways is asked to turn (the page turned once it runs:
    the phone's emulation is set again at each page's start)."""
    open_page(driver, url + "index.html")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": browser.PHONE["height"], "height": browser.PHONE["width"],
        "deviceScaleFactor": browser.PHONE["pixelRatio"], "mobile": True,
        "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    time.sleep(1.5)
    shown = driver.execute_script(
        "return getComputedStyle(document.getElementById('turn')).display")
    driver.save_screenshot(os.path.join(shots, "landscape.png"))
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": browser.PHONE["width"], "height": browser.PHONE["height"],
        "deviceScaleFactor": browser.PHONE["pixelRatio"], "mobile": True,
        "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
    checks.check(shown == "flex", "a phone held sideways is asked to turn", shown)


def update_at_next_start(driver, url, served, checks):
    """A new build on the server: the start that finds it plays the copy it
    had; the start after that has the new build's files."""
    def rewrite(name, change):
        path = os.path.join(served, name)
        with open(path) as source:
            text = change(source.read())
        with open(path, "w") as out:
            out.write(text)
        for suffix in (".br", ".gz"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
        # Newer than anything the browser was sent, to the second.
        later = time.time() + 5
        os.utime(path, (later, later))

    # The game sets the page's title itself: the new build is marked on the page's root.
    rewrite("index.html", lambda page: page.replace('<html lang="en">',
                                                    '<html lang="en" data-build="new">'))
    version = []

    def new_version(worker):
        old = re.search(r"var VERSION = '([0-9a-f]+)';", worker).group(1)
        version.append(old + "ff")
        return worker.replace(old, version[0])

    rewrite("sw.js", new_version)
    build = "return document.documentElement.dataset.build || 'old'"
    open_page(driver, url + "index.html")
    first = driver.execute_script(build)
    try:
        # The new worker has cached the new build and dropped the old one.
        browser.wait_for(driver, "caches.keys().then(function (names) { window.__cacheNames = "
                         "names.join(); }); return window.__cacheNames === 'tricube-%s'"
                         % version[0], 30, 0.5)
    except TimeoutError:
        pass
    open_page(driver, url + "index.html")
    second = driver.execute_script(build)
    checks.check(first == "old" and second == "new",
                 "a new build takes effect at the next start", "%r, then %r" % (first, second))


def simulator_run(driver, url, desktop_dir, folder, shots, checks):
    """The test page: a level won through the simulator, compared with the
    desktop's render, then a reload that keeps the player's values."""
    open_page(driver, url + "index.html")
    started = start_simulator(driver)
    checks.check(started["ok"], "the simulator takes the test page over", started["error"])
    opening_state = run_lines(driver, OPENING + ["state"])[-1]
    lines = OPENING + winning_taps(opening_state) + ["wait 6"]
    run_lines(driver, lines[len(OPENING):])
    won = run_lines(driver, ["state", "screenshot page.png"])[0]
    checks.check(won["flags"]["success"], "the level is won by taps", "flags %r" % won["flags"])
    data = driver.execute_script("""
        var bytes = Module.FS.readFile('page.png'), text = '';
        for (var i = 0; i < bytes.length; i += 32768)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
        return btoa(text);""")
    page = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
    page.save(os.path.join(shots, "victory.png"))
    desktop = desktop_render(desktop_dir, lines, folder)
    if checks.check(page.size == desktop.size, "the page's screenshot is the desktop's size",
                    "%r against %r" % (page.size, desktop.size)):
        mean, share = compare(page, desktop)
        checks.check(mean <= MEAN_LIMIT and share <= OFF_SHARE_LIMIT,
                     "the page draws as the desktop renders it (mean %.2f, %.2f%% far off)"
                     % (mean, 100 * share))

    # Home, then the values a reload must keep.
    run_lines(driver, ["click victory window/content/home", "wait 3"])
    run_lines(driver, ["pref %s %s %s %s" % entry for entry in STORED] + ["pref del web.deleted"])
    before = run_lines(driver, ["state"])[0]
    # The app quits, as closing the page does: its last analytics batch is
    # written, and the page stores it before the reload.
    run_lines(driver, ["quit"])
    records_before = analytics_records(driver)
    browser.wait_for(driver, "return !Module.savedFolderBusy()", 30)

    driver.refresh()
    browser.wait_for(driver, "return window.Module && Module.gameStarted", 120)
    start_simulator(driver)
    after = run_lines(driver, ["wait 3", "state"])[0]
    for key in ("coins", "lives", "currLevel"):
        checks.check(after[key] == before[key], "the reload keeps %s (%r)" % (key, before[key]),
                     "%r after it" % after[key])
    checks.check(before["currLevel"] == 2, "the won level moved the player to level 2",
                 "level %r" % before["currLevel"])
    records_after = analytics_records(driver)
    names = {record.get("event") for record in records_before}
    checks.check({"game_start", "game_finish"} <= names,
                 "the level's analytics records are stored in the page",
                 "events %r" % sorted(name for name in names if name))
    checks.check(records_after[:len(records_before)] == records_before,
                 "the reload keeps the %d analytics records stored before it"
                 % len(records_before), "%d after it" % len(records_after))
    for key, expected in EXPECTED_AFTER_RELOAD.items():
        got = run_lines(driver, ["pref get " + key])[0]["value"]
        same = got == expected or (isinstance(expected, float) and got is not None and
                                   abs(got - expected) < 1e-7)
        checks.check(same, "the browser's store brings %s back as %r" % (key, expected),
                     "got %r" % got)


def page_errors(driver):
    """The errors the page logged since the last look (the failure checks'
    own blocked download aside)."""
    return [line for line in browser.console(driver)
            if line.startswith("SEVERE") and "index.data" not in line]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--shots", help="keep the page's screenshots here")
    args = parser.parse_args()
    began = time.time()
    # The desktop's simulator runs in a folder of its own.
    args.web, args.desktop = os.path.abspath(args.web), os.path.abspath(args.desktop)
    dist, test_dist = os.path.join(args.web, "dist"), os.path.join(args.web, "test-dist")
    folder = tempfile.mkdtemp(prefix="tricube-web-test-")
    shots = args.shots or folder
    os.makedirs(shots, exist_ok=True)
    checks = Checks()
    measures = []

    touches, green, planned = plan_touch_win(args.desktop, folder)
    checks.check(planned, "the desktop's simulator finds the touches that win level 1")
    level110 = plan_level110(args.desktop, folder)

    # The player's page is served from a copy of dist/, which the update's check changes.
    served = os.path.join(folder, "dist")
    shutil.copytree(dist, served)
    with browser.serve(args.web) as build_site, browser.serve(served) as site, \
            browser.serve(test_dist) as test_site, \
            browser.phone_browser(os.path.join(folder, "profile")) as driver:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBES})
        hosted_folder(dist, site.url, checks)
        contract_tests(driver, build_site.url + "test/", checks)
        failure_messages(driver, test_site.url, checks)
        browser.console(driver)

        first_visits(driver, site.url, green, shots, checks, measures)
        # The server gone: the offline copy starts the game, and level 1 is
        # won by touches, with sound from the first tap.
        site.set_offline(True)
        touch_win(driver, site.url, (touches, green), args.desktop, folder, shots, checks)
        hidden_tab_is_silent(driver, checks)
        site.set_offline(False)
        # Offline, the game's connectivity check finds no server: that error is expected.
        offline_errors = [line for line in page_errors(driver) if "ERR_EMPTY_RESPONSE" not in line]
        frame_gaps(driver, site.url, level110, folder, shots, checks, measures)
        landscape(driver, site.url, shots, checks)
        update_at_next_start(driver, site.url, served, checks)
        errors = offline_errors + page_errors(driver)
        checks.check(not errors, "the player's page logged no error", "; ".join(errors)[:400])

        simulator_run(driver, test_site.url, args.desktop, folder, shots, checks)
        errors = page_errors(driver)
        checks.check(not errors, "the test page logged no error", "; ".join(errors)[:400])

    for what, value, ratio in measures:
        print("measure %-55s %-40s %.2f of the aim" % (what, value, ratio))
    print("%d passed, %d failed in %.0f s" % (checks.passed, checks.failed, time.time() - began))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
