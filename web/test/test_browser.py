#!/usr/bin/python3
"""The browser test of the web build (build/web): headless Chromium at a
phone's size with touch runs the preference store's contract tests in a page,
wins level 1 by touches in the running game, then loads the page again, waits
for the home screen, plays a level to a win through the page's simulator
entry point, compares the page with the desktop's render of the same script,
reloads, and checks that the player's values and the analytics records
survived.

    web/test/test_browser.py [--web build/web] [--desktop build/release] [--shots DIR]

Prints one line per check and closes with "N passed, N failed"; exits 1 when
a check failed."""

import argparse
import io
import json
import os
import subprocess
import sys
import tempfile
import time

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
    """Plays the lines with the desktop's simulator; the state at their end."""
    script = os.path.join(folder, "plan.sim")
    with open(script, "w") as out:
        out.write("\n".join(lines + ["state"]) + "\n")
    printed = subprocess.run([os.path.join(desktop_dir, "tricube"), "sim", *SIM_ARGS,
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


def wait_for_home(driver, button, seconds=60):
    """Waits until the page shows the home screen: its green level button
    drawn at the point (device pixels) where the desktop's layout puts it."""
    end = time.time() + seconds
    while time.time() < end:
        shot = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
        red, green, blue = shot.getpixel((int(button[0]), int(button[1])))
        if green > red + 40 and green > blue + 40:
            time.sleep(0.5)  # the button's pop-in animation settles
            return True
        time.sleep(0.25)
    return False


def touch_tap(driver, x, y):
    """A finger's tap at a point of the page, in device pixels."""
    point = {"x": x / browser.PHONE["pixelRatio"], "y": y / browser.PHONE["pixelRatio"]}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    time.sleep(0.05)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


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


def touch_win(driver, url, desktop_dir, folder, shots, checks):
    """Level 1 won by a finger in the running game (not the simulator): the
    taps the desktop's simulator found, replayed as touches on a page with
    the same seed. Returns where home's level button is."""
    touches, button, planned = plan_touch_win(desktop_dir, folder)
    if not checks.check(planned, "the desktop's simulator finds the touches that win level 1"):
        return button
    driver.get(url + "index.html?seed=1&record=1")
    driver.execute_script("localStorage.clear();" + "".join(
        "localStorage.setItem('tricube.prefs/%s', 'i:1');" % key for key in PREPARED_FLAGS))
    open_page(driver, url + "index.html?seed=1&record=1")
    if not checks.check(wait_for_home(driver, button), "the running game shows home"):
        return button
    touch_tap(driver, *touches[0])
    time.sleep(4)
    for point in touches[1:]:
        touch_tap(driver, *point)
        time.sleep(TOUCH_PAUSE + 0.3)
    level_script = "return localStorage.getItem('tricube.prefs/curr_level')"
    try:
        level = browser.wait_for(driver, level_script + " === 'i:2' && 'i:2'", 20)
    except TimeoutError:
        level = driver.execute_script(level_script)
    driver.save_screenshot(os.path.join(shots, "touch_victory.png"))
    checks.check(level == "i:2", "level 1 is won by touches in the running game",
                 "curr_level %r" % level)
    replay_on_desktop(driver, desktop_dir, folder, checks)
    driver.execute_script("localStorage.clear()")
    return button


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
    build/web/test/prefs_contract.html: one check per case, from its report."""
    driver.get(url + "test/prefs_contract.html")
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--shots", help="keep the page's screenshots here")
    args = parser.parse_args()
    # The desktop's simulator runs in a folder of its own.
    args.web, args.desktop = os.path.abspath(args.web), os.path.abspath(args.desktop)
    folder = tempfile.mkdtemp(prefix="tricube-web-test-")
    shots = args.shots or folder
    os.makedirs(shots, exist_ok=True)
    checks = Checks()

    with browser.serve(args.web) as url, browser.phone_browser(os.path.join(folder, "profile")) as driver:
        contract_tests(driver, url, checks)
        button = touch_win(driver, url, args.desktop, folder, shots, checks)

        # The download's bar, then the game's own loading screen, then home.
        driver.get(url + "index.html")
        checks.check(driver.execute_script("return !!document.getElementById('download')"),
                     "the page shows its download bar first")
        browser.wait_for(driver, "return window.Module && Module.gameStarted", 120)
        driver.save_screenshot(os.path.join(shots, "loading.png"))
        checks.check(wait_for_home(driver, button), "the page comes to the home screen")
        driver.save_screenshot(os.path.join(shots, "home.png"))
        size = driver.execute_script("return [Module.canvas.width, Module.canvas.height]")
        checks.check(size == [1080, 1920], "the canvas fills the phone at its pixel ratio",
                     "canvas %r" % size)

        # A level played to a win through the page's simulator.
        started = start_simulator(driver)
        checks.check(started["ok"], "the simulator takes the page over", started["error"])
        opening_state = run_lines(driver, OPENING + ["state"])[-1]
        lines = OPENING + winning_taps(opening_state) + ["wait 6"]
        run_lines(driver, lines[len(OPENING):])
        won = run_lines(driver, ["state", "screenshot page.png"])[0]
        checks.check(won["flags"]["success"], "the level is won by taps",
                     "flags %r" % won["flags"])
        page_shot = os.path.join(shots, "victory.png")
        driver.save_screenshot(page_shot)
        page = Image.open(page_shot).convert("RGB")
        desktop = desktop_render(args.desktop, lines, folder)
        if checks.check(page.size == desktop.size, "the page's screenshot is the desktop's size",
                        "%r against %r" % (page.size, desktop.size)):
            mean, share = compare(page, desktop)
            checks.check(mean <= MEAN_LIMIT and share <= OFF_SHARE_LIMIT,
                         "the page looks as the desktop renders it (mean %.2f, %.2f%% far off)"
                         % (mean, 100 * share))

        # Home, then the values a reload must keep.
        run_lines(driver, ["click victory window/content/home", "wait 3"])
        run_lines(driver, ["pref %s %s %s %s" % entry for entry in STORED] +
                  ["pref del web.deleted"])
        before = run_lines(driver, ["state"])[0]
        # The app quits, as closing the page does: its last analytics batch is
        # written, and the page stores it before the reload.
        run_lines(driver, ["quit"])
        records_before = analytics_records(driver)
        browser.wait_for(driver, "return !Module.savedFolderBusy()", 30)

        driver.refresh()
        browser.wait_for(driver, "return window.Module && Module.gameStarted", 120)
        checks.check(wait_for_home(driver, button), "the reloaded page comes to the home screen")
        driver.save_screenshot(os.path.join(shots, "reloaded.png"))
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
        # The server has no icon for the tab: the browser's request for one fails.
        errors = [line for line in browser.console(driver)
                  if line.startswith("SEVERE") and "favicon.ico" not in line]
        checks.check(not errors, "the page logged no error", "; ".join(errors)[:400])

    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
