"""Headless Chromium at a phone's size, with touch, driven through
chromium-driver (Debian's python3-selenium), with the browser's default
policies (sound only after a user's activation): what the browser test and a
look at the page share."""

import contextlib
import json
import os
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from serve import serve_folder as serve  # noqa: E402,F401

# A phone held upright: 390 x 844 CSS pixels at three device pixels each.
PHONE = {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True}


@contextlib.contextmanager
def phone_browser(profile_dir, metrics=PHONE):
    """Chromium headless with the phone's screen and touch; the profile folder
    keeps the page's storage between loads."""
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("TRICUBE_CHROMIUM", "/usr/bin/chromium")
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--ignore-gpu-blocklist", "--user-data-dir=" + profile_dir):
        options.add_argument(flag)
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": metrics})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(os.environ.get("TRICUBE_CHROMEDRIVER", "/usr/bin/chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_script_timeout(120)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(driver, script, seconds=60, step=0.1):
    """Waits until script returns something true; returns it."""
    end = time.time() + seconds
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(step)
    raise TimeoutError("the page never answered: " + script)


def sim(driver, line):
    """One simulator command line in the page; the answer's fields."""
    answer = driver.execute_script(
        "return Module.ccall('tricube_sim_line', 'string', ['string'], [arguments[0]]);", line)
    return json.loads(answer)


def sim_start(driver, arguments):
    answer = driver.execute_script(
        "return Module.ccall('tricube_sim_start', 'string', ['string'], [arguments[0]]);",
        arguments)
    return json.loads(answer)


def console(driver):
    """The page's console lines since the last call, each with its level first."""
    return ["%s %s" % (entry["level"], entry["message"]) for entry in driver.get_log("browser")]
