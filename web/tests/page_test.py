#!/usr/bin/env python3
"""Drives the built web page in headless Chromium and compares what it shows
with the program's own --json -d output for the same input and options.

    page_test.py PROGRAM WEBDIR [--screenshot PNG] [--bench] [--bench-climbs]

PROGRAM is the native tipsearch, WEBDIR the folder with index.html, the
script and the .wasm (build/web). --bench measures instead of testing: a
search over 1 MiB of text in the page, and the page's first load;
--bench-climbs: the 408-letter homophonic cipher solved and ranked in the
page and by the program."""

import argparse
import functools
import http.server
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.support.ui import Select, WebDriverWait

DAWN = "QWWQE RQWTQ YU\n"  # ATTACKATDAWN under A=Q T=W C=E K=R D=T W=Y N=U
CIPHER = "XBOOB QZRWE EWPTU VSLLS K\n"

# name, text, tips (one a line), options; "needs" names options the program
# must have for the case to run.
CASES = [
    dict(name="several_tips", text=CIPHER, tips="ATTACK\nABBA\n"),
    dict(name="tip_with_spaces_and_blank_lines", text=CIPHER, tips="\nat tack\n\n12\nabba"),
    dict(name="case_matters", text="xyyx XYYX xYyx\n", tips="ABBA\nabba"),
    dict(name="ignore_case", text="xYyx abba QRRQ\n", tips="abba", options=["ignore-case"]),
    dict(name="no_self", text="QBBQ XYYX abba\n", tips="ABBA", options=["ignore-case", "no-self"]),
    dict(name="known", text=DAWN, tips="DAWN", known="D=T,N=U"),
    dict(name="known_with_the_user_s_pairs", text=DAWN, tips="ATTACK\nDAWN", known="W=Q"),
    dict(name="homophonic", text=DAWN, tips="ATTACK\nAAB", options=["homophonic"]),
    dict(name="homophonic_known", text=DAWN, tips="ATTACK", known="T=E", options=["homophonic"]),
    dict(name="combine", text=DAWN, tips="ATTACK\nDAWN", options=["combine"]),
    dict(name="combine_many", text=DAWN, tips="AT\nDAWN", options=["combine"]),
    dict(name="combine_homophonic", text=DAWN, tips="AT\nDAWN", options=["combine", "homophonic"]),
    dict(name="no_hit", text=CIPHER, tips="ZZZ"),
    dict(name="lines_and_marks", text="QW-WQ\r\nER, QW\tTQ YU!\n", tips="ATTACK\nDAWN", options=["ignore-case"]),
    dict(name="error_known", text=DAWN, tips="DAWN", known="AB=C"),
    dict(name="error_combine_one_tip", text=DAWN, tips="DAWN", options=["combine"]),
    dict(name="error_no_tip", text=DAWN, tips="\n123\n"),
    dict(name="utf8_letters", text="ÄÖÖÄ ßéé ÄÖÖÄ\n", tips="ABBA\nANNA", needs=["utf8"]),
    dict(name="utf8_ignore_case", text="äÖöÄ ÉÉ\n", tips="abba", options=["ignore-case"], needs=["utf8"]),
    dict(name="words", text="THE CAT SAT ON THE MAT\n", tips="ABBA\nTHE", options=["words"], needs=["words"]),
    dict(name="words_of_a_cryptogram", text="XLI GEX, WEX\r\nXLI-GEX\n", tips="the cat", options=["words", "ignore-case"],
         needs=["words"]),
    dict(name="words_combine", text="XLI GEX, WEX\r\nXLI-GEX\n", tips="the\ncat", options=["words", "combine"],
         needs=["words"]),
    dict(name="utf8_homophonic_known", text="ÄÖÖÄ ßéé ÄÖéÄ\n", tips="ABBA", known="A=Ä", options=["homophonic"],
         needs=["utf8"]),
    dict(name="tokens", text="17 42 42 17 08 17 42\n", tips="ABBA\nA B A", options=["tokens"], needs=["tokens"]),
    dict(name="tokens_homophonic", text="17 42 08 17 42, 9\n71 3 3 71\n", tips="AAB\nABBA", options=["tokens", "homophonic"],
         needs=["tokens"]),
    dict(name="tokens_known", text="71 3 3 71, 12 9\n40 12 12 40\n", tips="ABBA", known="B=12", options=["tokens"],
         needs=["tokens"]),
    dict(name="tokens_combine", text="17 42 42 17 08 17 42\n", tips="ABBA\nAB", options=["tokens", "combine"],
         needs=["tokens"]),
]

FLAGS = {"ignore-case": "-i", "no-self": "--no-self", "homophonic": "--homophonic", "words": "--words",
         "combine": "--combine", "tokens": "--tokens"}

# Clicks per case: enough to see the decryption of several hits.
CLICKS = 6


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile):
    options = webdriver.ChromeOptions()
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium") or shutil.which("chromium-browser")
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


def program_options(program):
    help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    return {word[2:].split("=")[0] for word in help_text.split() if word.startswith("--")}


def cli_args(case, supported):
    """The arguments the page's search stands for, written out independently."""
    options = case.get("options", [])
    args = ["--json", "-d"] + [FLAGS[o] for o in options]
    if "tokens" not in options and "utf8" in supported:
        args.append("--utf8")
    if case.get("known"):
        args.append("--known=" + case["known"])
    return args


def run_cli(program, case, supported, folder):
    text = os.path.join(folder, "text")
    tips = os.path.join(folder, "tips")
    with open(text, "wb") as f:
        f.write(case["text"].encode("utf-8"))
    with open(tips, "wb") as f:
        f.write(case["tips"].encode("utf-8"))
    done = subprocess.run([program] + cli_args(case, supported) + ["-f", tips, "--", text], capture_output=True)
    lines = [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]
    return done.returncode, lines, done.stderr.decode("utf-8")


def parts(hit):
    hits = hit.get("hits", [hit])
    return ",".join(str(h["position"]) for h in hits), ",".join(h["tip"] for h in hits)


def wait_done(driver, timeout=30):
    WebDriverWait(driver, timeout, poll_frequency=0.02).until(
        lambda d: d.find_element(By.ID, "hits").get_attribute("data-state") == "done")


def choose(driver, button):
    """Clicks a hit's button and waits until its decryption is shown."""
    driver.execute_script("delete document.getElementById('view').dataset.state", button)
    number = int(button.get_attribute("data-index")) + 1
    button.click()
    wait_view(driver, number)


def wait_view(driver, number, timeout=30):
    WebDriverWait(driver, timeout, poll_frequency=0.02).until(lambda d: d.execute_script(
        "const v = document.getElementById('view');"
        "return v.dataset.state === 'done' && v.dataset.hit === arguments[0]",
        str(number)))


def wait_ready(driver):
    WebDriverWait(driver, 30, poll_frequency=0.02).until(
        lambda d: d.execute_script("return document.body.dataset.ready") == "true")


def fill_and_search(driver, case, rank=False):
    driver.execute_script(
        "document.getElementById('text').value = arguments[0];"
        "document.getElementById('tips').value = arguments[1];"
        "document.getElementById('known').value = arguments[2];",
        case["text"], case["tips"], case.get("known", ""))
    options = case.get("options", [])
    for box in FLAGS:
        element = driver.find_element(By.ID, box)
        if element.is_selected() != (box in options):
            element.click()
    rank_box = driver.find_element(By.ID, "rank")
    if rank_box.is_enabled() and rank_box.is_selected() != rank:
        rank_box.click()
    driver.find_element(By.ID, "search").click()
    wait_done(driver)


def key_shown(driver):
    """The key table as {cipher: plain} over its cells that hold a symbol."""
    return driver.execute_script(
        "return Object.fromEntries([...document.querySelectorAll('#key input[data-cipher]')]"
        ".filter(i => i.value !== '').map(i => [i.dataset.cipher, i.value]))")


def cipher_to_plain(key, case):
    """The program's {plain: ciphers} as {cipher: plain}."""
    tokens = "tokens" in case.get("options", [])
    return {c: p for p, ciphers in key.items() for c in (ciphers.split(" ") if tokens else ciphers.replace(" ", ""))}


INTERLINEAR = """
const box = document.getElementById('cipher');
return [Number(box.dataset.first), [...box.querySelectorAll('.pair')].map(pair => [...pair.children].map(row =>
  [...row.childNodes].map(n => [n.textContent, n.nodeName === 'MARK'])))];
"""


def interlinear(driver, tokens=False):
    """The drawn rows read back column by column: {symbol number: (cipher,
    plain under its first column, marked)}."""
    first, pairs = driver.execute_script(INTERLINEAR)
    gap = (lambda c: ord(c) <= 32 or c == ",") if tokens else (lambda c: ord(c) <= 64)
    cells, at = {}, first
    for cipher_row, plain_row in pairs:
        columns = [(c, marked) for text, marked in cipher_row for c in text]
        plain = "".join(text for text, _ in plain_row)
        j = 0
        while j < len(columns):
            if gap(columns[j][0]):
                j += 1
                continue
            end = j + 1
            while tokens and end < len(columns) and not gap(columns[end][0]):
                end += 1
            cells[at] = ("".join(c for c, _ in columns[j:end]), plain[j] if j < len(plain) else "", columns[j][1])
            at += 1
            j = end
    return cells


def window_symbols(hits, case):
    """The symbol numbers (from 1) the windows cover."""
    tokens = "tokens" in case.get("options", [])
    covered = set()
    for h in hits:
        n = len(h["window"].split(" ")) if tokens else len(h["window"].replace(" ", ""))
        covered.update(range(h["position"], h["position"] + n))
    return covered


def check_view(driver, hit, case, label):
    """The decryption, the key, the marks and the plain row under each symbol."""
    problems = []
    decrypt = driver.find_element(By.ID, "decrypt").get_attribute("textContent")
    if decrypt != hit["decrypt"]:
        problems.append(f"hit {label}: #decrypt {decrypt!r}, the program wrote {hit['decrypt']!r}")
    cells = interlinear(driver, "tokens" in case.get("options", []))
    marked = {at for at, (_, _, m) in cells.items() if m}
    windows = window_symbols(hit.get("hits", [hit]), case)
    if marked != windows:
        problems.append(f"hit {label}: symbols {sorted(marked)} marked, not the windows' {sorted(windows)}")
    plain = [c for c in hit["decrypt"] if c != " "] if "words" in case.get("options", []) else list(hit["decrypt"])
    wrong = [at for at in sorted(cells) if at > len(plain) or cells[at][1] != plain[at - 1]]
    if wrong or not cells:
        at = wrong[0] if wrong else 1
        problems.append(f"hit {label}: the plain row has {cells.get(at, ('', ''))[1]!r} under symbol {at}, "
                        f"the program's decryption {''.join(plain[at - 1:at + 20])!r}")
    key = key_shown(driver)
    wanted = cipher_to_plain(hit["key"], case)
    if key != wanted:
        problems.append(f"hit {label}: #key {key}, the program's key {wanted}")
    return problems


def check_case(driver, program, case, supported, folder):
    """Returns the list of differences between the page and the program."""
    status, expected, stderr = run_cli(program, case, supported, folder)
    fill_and_search(driver, case)
    hits = driver.find_element(By.ID, "hits")
    problems = []
    error = hits.get_attribute("data-error")
    if status == 2:
        message = stderr.replace("\nTry 'tipsearch --help'.\n", "").strip()
        if error != message:
            problems.append(f"data-error {error!r}, the program wrote {message!r}")
        return problems
    if error is not None:
        problems.append(f"data-error {error!r} where the program had status {status}")
    items = hits.find_elements(By.TAG_NAME, "li")
    shown = [tuple(pair) for pair in driver.execute_script(
        "return [...document.querySelectorAll('#hits li')].map(li => [li.dataset.position, li.dataset.tip])")]
    wanted = [parts(h) for h in expected]
    if shown != wanted:
        problems.append(f"hits {shown}, the program found {wanted}")
        return problems
    # The first hits and the last: the decryption and the key of each.
    picks = sorted(set(list(range(min(CLICKS, len(items)))) + [len(items) - 1])) if items else []
    for k in picks:
        choose(driver, items[k].find_element(By.TAG_NAME, "button"))
        problems += check_view(driver, expected[k], case, wanted[k])
    return problems


def check_keyboard(driver, program, supported, folder):
    """Enter on a hit chooses it; the arrows move among the hits."""
    problems = []
    case = dict(text=DAWN, tips="DAWN")
    _, expected, _ = run_cli(program, case, supported, folder)
    fill_and_search(driver, case)
    first = driver.find_element(By.CSS_SELECTOR, "#hits li button")
    driver.execute_script("arguments[0].focus()", first)
    first.send_keys(Keys.ARROW_DOWN)
    second = driver.switch_to.active_element
    driver.execute_script("delete document.getElementById('view').dataset.state")
    second.send_keys(Keys.ENTER)
    wait_view(driver, 2)
    chosen = driver.find_element(By.CSS_SELECTOR, "#hits button[aria-pressed=true]")
    position = chosen.find_element(By.XPATH, "..").get_attribute("data-position")
    if position != str(expected[1]["position"]):
        problems.append(f"Arrow down and Enter chose position {position}, not the second hit's")
    if driver.find_element(By.ID, "decrypt").get_attribute("textContent") != expected[1]["decrypt"]:
        problems.append("the decryption after Enter is not the second hit's")
    return problems


def check_narrow(driver):
    """At 320 and 1600 px the page is no wider than the window, and under
    --words the rows of the decryption break only between words."""
    problems = []
    text = ("WE SHALL ATTACK AT DAWN FROM THE NORTHERN RIDGE, SEND THE SECOND COMPANY ALONG THE RIVER "
            "AND HOLD THE BRIDGE UNTIL NOON.\n") * 3
    fill_and_search(driver, dict(text=text, tips="the bridge", options=["words", "ignore-case"]))
    choose(driver, driver.find_element(By.CSS_SELECTOR, "#hits li button"))
    words = text.replace(",", " ").replace(".", " ").split()
    for width in (320, 1600):
        driver.set_window_size(width, 900)
        driver.execute_async_script("setTimeout(() => requestAnimationFrame(() => setTimeout(arguments[0], 0)), 300)")
        inner = driver.execute_script("return window.innerWidth")
        wide = driver.execute_script("return document.documentElement.scrollWidth")
        if wide > inner:
            problems.append(f"at {inner} px wide the page is {wide} px wide")
        rows = driver.execute_script(
            "return [...document.querySelectorAll('#cipher .pair .c')].map(r => r.textContent)")
        shown = [w for row in rows for w in row.replace(",", " ").replace(".", " ").split()]
        if shown != words[:len(shown)] or len(rows) < 2:
            problems.append(f"at {inner} px the rows {rows[:3]} break inside words")
    driver.set_window_size(1280, 900)
    return problems


def check_many_hits(driver):
    # A tip that fits nearly every window: the list must still come, whole, a
    # page at a time, its last row reachable.
    letters = random.Random(7)
    text = "".join(letters.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(150000))
    fill_and_search(driver, {"text": text, "tips": "Q"})
    error = driver.find_element(By.ID, "hits").get_attribute("data-error")
    summary = driver.find_element(By.ID, "summary").text
    problems = [] if summary == f"({len(text):,} hits)" and not error else [f"summary {summary!r}, error {error!r}"]
    goto(driver, len(text))
    last = driver.find_element(By.CSS_SELECTOR, "#hits button[aria-pressed=true]").find_element(By.XPATH, "..")
    if last.get_attribute("data-position") != str(len(text)):
        problems.append(f"hit {len(text)} is at position {last.get_attribute('data-position')}")
    return problems


def goto(driver, number):
    """Chooses hit number (from 1) by its number, and waits for its view."""
    field = driver.find_element(By.ID, "goto")
    if not field.is_displayed():
        choose(driver, driver.find_element(By.CSS_SELECTOR, f'#hits button[data-index="{number - 1}"]'))
        return
    driver.execute_script("arguments[0].value = arguments[1]; delete document.getElementById('view').dataset.state",
                          field, str(number))
    field.send_keys(Keys.ENTER)
    wait_view(driver, number)


LAG_MONITOR = """
// The page's own measure of a frozen page: for each click on the heading,
// how long until its handler ran and then a timer set there fired; and the
// longest wait of a 10 ms timer over the whole run.
window.lag = { max: 0, clicks: [], busy: 0 };
let tick = performance.now();
clearInterval(window.lagTimer);
window.lagTimer = setInterval(() => {
  const now = performance.now();
  lag.max = Math.max(lag.max, now - tick);
  tick = now;
}, 10);
// The progress line, whenever it is shown.
window.lag.progress = '';
new MutationObserver(() => {
  if (!document.getElementById('busy').hidden) lag.progress = document.getElementById('progress-text').textContent;
}).observe(document.getElementById('busy'), { attributes: true, childList: true, subtree: true, characterData: true });
document.querySelector('h1').onclick = (event) => {
  const busy = document.getElementById('hits').dataset.state !== 'done';
  lag.busy += busy ? 1 : 0;
  setTimeout(() => lag.clicks.push(performance.now() - event.timeStamp), 0);
};
"""


def big_text(seed):
    rng = random.Random(seed)
    return "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(1 << 20))


def cli_hits(program, args, text, folder, wanted):
    """The count of the program's hits, and those numbered in wanted (from 1)."""
    path = os.path.join(folder, "big")
    with open(path, "w") as f:
        f.write(text)
    done = subprocess.Popen([program, "--json"] + args + ["--", path], stdout=subprocess.PIPE, text=True)
    picked, count = {}, 0
    for line in done.stdout:
        count += 1
        if count in wanted:
            picked[count] = json.loads(line)
    done.wait()
    return count, picked, path


def big_tokens(seed):
    """1 MiB of numbers 1 to 54 in lines of 17, as a homophonic cipher is written."""
    rng = random.Random(seed)
    lines, size = [], 0
    while size < 1 << 20:
        lines.append(" ".join(str(rng.randint(1, 54)) for _ in range(17)) + "\n")
        size += len(lines[-1])
    return "".join(lines)


def search_big(driver, text, tip, options):
    driver.execute_script("document.getElementById('text').value = arguments[0];"
                          "document.getElementById('tips').value = arguments[1];"
                          "document.getElementById('known').value = '';", text, tip)
    for box in FLAGS:
        if driver.find_element(By.ID, box).is_selected() != (box in options):
            driver.find_element(By.ID, box).click()
    # The megabyte in the text area is laid out before the clock starts.
    driver.execute_async_script("requestAnimationFrame(() => setTimeout(arguments[0], 0))")
    driver.execute_script(LAG_MONITOR)
    driver.find_element(By.ID, "search").click()


def check_far_hits(driver, program, path, args, case, numbers):
    """Each hit chosen by its number: its row numbered whole, its decryption
    the program's (from --at), the one of hit 5001 within a second."""
    problems = []
    for number in numbers:
        goto(driver, number)
        shown = float(driver.find_element(By.ID, "view").get_attribute("data-shown-ms"))
        row = driver.find_element(By.CSS_SELECTOR, "#hits button[aria-pressed=true]")
        digits, whole = driver.execute_script(
            "const n = arguments[0].querySelector('.n'); const r = n.getBoundingClientRect();"
            "const box = document.getElementById('hits').getBoundingClientRect();"
            "return [n.textContent, r.left >= box.left && r.right <= box.right && n.scrollWidth <= n.clientWidth + 1]",
            row)
        print(f"     hit {number}: its decryption painted {shown:.0f} ms after it was chosen")
        if digits != str(number) or not whole:
            problems.append(f"hit {number} is numbered {digits!r}, shown whole: {whole}")
        if number == 5001 and shown > 1000:
            problems.append(f"hit 5001 took {shown:.0f} ms to show")
        position = row.find_element(By.XPATH, "..").get_attribute("data-position")
        done = subprocess.run([program, "--json", "-d", "--at=" + position] + args + ["--", path],
                              capture_output=True, text=True)
        problems += check_view(driver, json.loads(done.stdout.splitlines()[0]), case, number)
    return problems


def check_long_list(driver, program, supported, folder):
    """1 MiB of letters and DAWN: the page answers while it searches, shows
    progress, shows the first rows soon after the search ends, and reaches
    any hit; then 1 MiB of tokens, homophonic."""
    problems = []
    text = big_text(21)
    count, _, path = cli_hits(program, ["--utf8", "-e", "DAWN"], text, folder, set())
    search_big(driver, text, "DAWN", [])
    # Clicks all through the search, and the progress it shows after a second.
    heading = driver.find_element(By.TAG_NAME, "h1")
    while driver.find_element(By.ID, "hits").get_attribute("data-state") != "done":
        heading.click()
    wait_done(driver, 120)
    WebDriverWait(driver, 30, poll_frequency=0.02).until(
        lambda d: d.find_element(By.ID, "hits").get_attribute("data-painted") == "true")
    lag = driver.execute_script("clearInterval(window.lagTimer); return window.lag")
    progress = lag["progress"]
    hits = driver.find_element(By.ID, "hits")
    after = float(hits.get_attribute("data-after-engine-ms"))
    engine = float(hits.get_attribute("data-engine-ms"))
    total = float(hits.get_attribute("data-total-ms"))
    slowest = max(lag["clicks"], default=None)
    print(f"     {count} hits: engine {engine:.0f} ms, click to first rows painted {total:.0f} ms, "
          f"end of the search to first rows painted {after:.0f} ms; {lag['busy']} clicks during the search, "
          f"the slowest answered after {slowest:.1f} ms; longest timer wait {lag['max']:.0f} ms; "
          f"progress shown: {progress!r}")
    if lag["busy"] == 0:
        problems.append("no click came during the search: nothing measured")
    if slowest is None or slowest > 100:
        problems.append(f"the page froze: a click answered after {slowest} ms")
    # A frozen page between the clicks shows as a timer that waits long.
    if lag["max"] > 250:
        problems.append(f"a 10 ms timer waited {lag['max']:.0f} ms")
    if engine > 1300 and "Searching" not in progress:
        problems.append(f"a search of {engine:.0f} ms showed no progress")
    if after > 1000:
        problems.append(f"the first rows came {after:.0f} ms after the end of the search")
    summary = driver.find_element(By.ID, "summary").text
    if summary != f"({count:,} hits)":
        problems.append(f"summary {summary!r}, the program found {count}")
    problems += check_far_hits(driver, program, path, ["--utf8", "-e", "DAWN"], {}, (5001, 1001, count))
    tokens = big_tokens(23)
    args = ["--tokens", "--homophonic", "-e", "KILLING"]
    count, _, path = cli_hits(program, args, tokens, folder, set())
    search_big(driver, tokens, "KILLING", ["tokens", "homophonic"])
    wait_done(driver, 120)
    print(f"     {count} hits, homophonic tokens: engine {float(hits.get_attribute('data-engine-ms')):.0f} ms")
    problems += check_far_hits(driver, program, path, args, {"options": ["tokens", "homophonic"]}, (5001,))
    return problems


def check_cancel(driver):
    """Cancel ends a long search at once, and the page searches again after it."""
    text = big_text(22)
    fill_and_search(driver, {"text": CIPHER, "tips": "ABBA"})
    driver.execute_script("document.getElementById('text').value = arguments[0];"
                          "document.getElementById('tips').value = 'DAWN';", text)
    driver.find_element(By.ID, "search").click()
    driver.find_element(By.ID, "cancel").click()
    problems = []
    status = driver.find_element(By.ID, "status").text
    if "cancelled" not in status or driver.find_elements(By.CSS_SELECTOR, "#hits li"):
        problems.append(f"after Cancel the status says {status!r} and the list has rows")
    fill_and_search(driver, {"text": CIPHER, "tips": "ABBA"})
    if not driver.find_elements(By.CSS_SELECTOR, "#hits li"):
        problems.append("no search after Cancel")
    return problems


def check_key_by_hand(driver, program, supported, folder):
    """A plain letter typed for a cipher symbol shows under each of its
    places at once; Delete takes it away."""
    case = dict(text=DAWN, tips="DAWN")
    _, expected, _ = run_cli(program, case, supported, folder)
    fill_and_search(driver, case)
    choose(driver, driver.find_element(By.CSS_SELECTOR, "#hits li button"))
    problems = []
    # Y is outside the first hit's key.
    cell = driver.find_element(By.CSS_SELECTOR, '#key input[data-cipher="Y"]')
    cell.send_keys("x")
    under = {at: plain for at, (cipher, plain, _) in interlinear(driver).items() if cipher == "Y"}
    decrypt = driver.find_element(By.ID, "decrypt").get_attribute("textContent")
    places = [k for k, c in enumerate(c for c in DAWN if c.isalpha()) if c == "Y"]
    if set(under.values()) != {"x"} or [decrypt[k] for k in places] != ["x"] * len(places):
        problems.append(f"typed x for Y: under Y {under}, #decrypt {decrypt!r}")
    if driver.find_element(By.ID, "known").get_attribute("value") != "x=Y":
        problems.append(f"known letters {driver.find_element(By.ID, 'known').get_attribute('value')!r} after typing")
    cell = driver.find_element(By.CSS_SELECTOR, '#key input[data-cipher="Y"]')
    cell.send_keys(Keys.DELETE)
    decrypt = driver.find_element(By.ID, "decrypt").get_attribute("textContent")
    if decrypt != expected[0]["decrypt"]:
        problems.append(f"after Delete #decrypt {decrypt!r}, not the hit's {expected[0]['decrypt']!r}")
    # The hit's key into the known letters.
    driver.find_element(By.ID, "take-key").click()
    known = Sheet_pairs(driver.find_element(By.ID, "known").get_attribute("value"))
    if known != cipher_to_plain(expected[0]["key"], case):
        problems.append(f"known letters {known} after taking the key {expected[0]['key']}")
    return problems


def Sheet_pairs(text):
    return {pair.split("=", 1)[1]: pair.split("=", 1)[0] for pair in text.split(",") if "=" in pair}


def check_reload(driver, url):
    """What was typed, checked and keyed comes back after a reload."""
    driver.execute_script("localStorage.clear()")
    driver.get(url)
    wait_ready(driver)
    for field, value in (("text", "XBOOB QZRWE"), ("tips", "ABBA")):
        driver.find_element(By.ID, field).send_keys(value)
    driver.find_element(By.ID, "homophonic").click()
    driver.find_element(By.ID, "search").click()
    wait_done(driver)
    WebDriverWait(driver, 10, poll_frequency=0.02).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, '#key input[data-cipher="Q"]'))
    driver.find_element(By.CSS_SELECTOR, '#key input[data-cipher="Q"]').send_keys("t")
    driver.get(url)
    wait_ready(driver)
    got = driver.execute_script(
        "const $ = (id) => document.getElementById(id);"
        "const q = document.querySelector('#key input[data-cipher=\"Q\"]');"
        "return [$('text').value, $('tips').value, $('homophonic').checked, $('known').value, q && q.value]")
    wanted = ["XBOOB QZRWE", "ABBA", True, "t=Q", "t"]
    driver.find_element(By.ID, "homophonic").click()
    driver.execute_script("localStorage.clear()")
    return [] if got == wanted else [f"after reload {got}, before it {wanted}"]


def check_rank(driver, program, supported, folder):
    """--rank: the rows best first with the program's scores, a row's view the
    completed decryption."""
    case = dict(name="rank", text="XLI GEX WEX SR XLI QEX ERH XLI HSK WEX YRHIV XLI XVII\n", tips="THE")
    path = os.path.join(folder, "rank")
    with open(path, "w") as f:
        f.write(case["text"])
    done = subprocess.run([program, "--json", "--utf8", "--rank", "-e", case["tips"], "--", path],
                          capture_output=True, text=True)
    expected = [json.loads(line) for line in done.stdout.splitlines()]
    fill_and_search(driver, case, rank=True)
    rows = driver.execute_script(
        "return [...document.querySelectorAll('#hits li')].map(li => [li.dataset.position, li.dataset.score])")
    problems = [] if expected else [f"the program ranked nothing: {done.stderr!r}"]
    wanted = [(str(h["position"]), h["score"]) for h in expected]
    if [r[0] for r in rows] != [w[0] for w in wanted] or \
            any(abs(float(r[1]) - w[1]) > 1e-9 * max(1, abs(w[1])) for r, w in zip(rows, wanted)):
        problems.append(f"ranked rows {rows}, the program's {wanted}")
    scores = [w[1] for w in wanted]
    if scores != sorted(scores, reverse=True):
        problems.append(f"the program's scores {scores} are not best first")
    if rows:
        choose(driver, driver.find_element(By.CSS_SELECTOR, "#hits li button"))
        plain = [c for at, (_, c, _) in sorted(interlinear(driver).items())]
        decrypt = driver.find_element(By.ID, "decrypt").get_attribute("textContent")
        if "".join(plain) != expected[0]["plain"].replace(" ", "") or decrypt != expected[0]["plain"]:
            problems.append(f"the best row shows {''.join(plain)!r} and {decrypt!r}, its plain is "
                            f"{expected[0]['plain']!r}")
    driver.find_element(By.ID, "rank").click()
    return problems


def check_solve(driver, program, supported, folder):
    """--solve from the tips as cribs: the same result as the program's."""
    text = ("XLI UYMGO FVSAR JSB NYQTW SZIV XLI PEDC HSK. E QIWWEKI JVSQ XLI RSVXL: LSPH XLI FVMHKI YRXMP RSSR, "
            "XLIR QEVGL XS XLI ZMPPEKI EXXEGO EX HEAR.\n")
    fill_and_search(driver, dict(text=text, tips="ATTACK"))
    tips = os.path.join(folder, "solve")
    with open(tips, "w") as f:
        f.write(text)
    done = subprocess.run([program, "--json", "--solve", "--utf8", "-e", "ATTACK", "--", tips],
                          capture_output=True, text=True)
    if not done.stdout:
        return [f"the program solved nothing: {done.stderr!r}"]
    wanted = json.loads(done.stdout.splitlines()[0])
    driver.execute_script(LAG_MONITOR)
    driver.find_element(By.ID, "solve").click()
    heading = driver.find_element(By.TAG_NAME, "h1")
    while driver.find_element(By.ID, "solution").get_attribute("data-state") == "running":
        heading.click()
    WebDriverWait(driver, 60, poll_frequency=0.02).until(
        lambda d: d.find_element(By.ID, "solution").get_attribute("data-state") in ("done", "error"))
    lag = driver.execute_script("clearInterval(window.lagTimer); return window.lag")
    solution = driver.find_element(By.ID, "solution")
    slowest = max(lag["clicks"], default=0)
    problems = [] if slowest <= 100 else [f"a click answered after {slowest:.0f} ms while the solve ran"]
    if solution.get_attribute("data-plain") != wanted["plain"]:
        problems.append(f"data-plain {solution.get_attribute('data-plain')!r}, the program's {wanted['plain']!r}")
    if key_shown(driver) != cipher_to_plain(wanted["key"], {}):
        problems.append(f"the key table {key_shown(driver)}, the solution's {wanted['key']}")
    return problems


SIZES = ((1366, 900), (375, 900))

SOLVE_TEXT = ("XLI UYMGO FVSAR JSB NYQTW SZIV XLI PEDC HSK. E QIWWEKI JVSQ XLI RSVXL: LSPH XLI FVMHKI YRXMP RSSR, "
              "XLIR QEVGL XS XLI ZMPPEKI EXXEGO EX HEAR.\n")
RANK_TEXT = "XLI GEX WEX SR XLI QEX ERH XLI HSK WEX YRHIV XLI XVII\n"


def in_sight(driver, what):
    """The key wholly inside the window and the first rows of the text with
    it: element boxes against the viewport, after what the user did."""
    key, text, height = driver.execute_script(
        "const r = (id) => document.getElementById(id).getBoundingClientRect();"
        "const f = (b) => [b.top, b.bottom, b.height];"
        "return [f(r('key-box')), f(r('cipher')), window.innerHeight]")
    problems = []
    if key[0] < 0 or key[1] > height or key[2] == 0:
        problems.append(f"{what}: the key spans {key[0]:.0f}-{key[1]:.0f} px of a {height} px window")
    if text[0] < 0 or text[0] + min(text[2], 100) > height or text[2] == 0:
        problems.append(f"{what}: the text's rows start at {text[0]:.0f} px of a {height} px window")
    return problems


def cell(driver, cipher):
    return driver.find_element(By.CSS_SELECTOR, f'#key input[data-cipher="{cipher}"]')


def conflicted(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#key input[data-conflict]')].map(i => i.dataset.cipher).sort()")


def keys(driver, *chord):
    """A chord pressed where the focus is, as a person presses it."""
    actions = ActionChains(driver)
    for k in chord[:-1]:
        actions.key_down(k)
    actions.send_keys(chord[-1])
    for k in reversed(chord[:-1]):
        actions.key_up(k)
    actions.perform()


def key_of_plain(text, plain):
    """{cipher: plain} as the completed plain text shows it, letter under letter."""
    letters = [c for c in text if ord(c) > 64]
    return dict(zip(letters, [c for c in plain if c != " "]))


def solve_in_page(driver):
    driver.find_element(By.ID, "solve").click()
    WebDriverWait(driver, 60, poll_frequency=0.02).until(
        lambda d: d.find_element(By.ID, "solution").get_attribute("data-state") in ("done", "error"))


def check_key_editing(driver, program, supported, folder, size):
    """A ranked hit's whole key; a letter typed over another replaces it; a
    plain letter given twice marks both cells at once; Undo, Redo and their
    keys; the key taken as shown; a later search with it as known letters."""
    path = os.path.join(folder, "rank")
    with open(path, "w") as f:
        f.write(RANK_TEXT)
    done = subprocess.run([program, "--json", "--utf8", "--rank", "-e", "THE", "--", path], capture_output=True, text=True)
    best = json.loads(done.stdout.splitlines()[0])
    fill_and_search(driver, dict(text=RANK_TEXT, tips="THE"), rank=True)
    driver.execute_script("window.scrollTo(0, 0)")
    choose(driver, driver.find_element(By.CSS_SELECTOR, "#hits li button"))
    problems = in_sight(driver, f"{size}: a ranked hit chosen")
    # Where there is room the key stands beside the list: the row chosen stays in sight.
    row = driver.find_element(By.CSS_SELECTOR, "#hits button[aria-pressed=true]").rect
    top = driver.execute_script("return window.scrollY")
    if size == "1366x900" and not (top <= row["y"] and row["y"] + row["height"] <= top + driver.execute_script(
            "return window.innerHeight")):
        problems.append(f"{size}: the chosen row at {row['y'] - top:.0f} px went out of sight")
    whole = key_of_plain(RANK_TEXT, best["plain"])
    if key_shown(driver) != whole or len(whole) <= 3:
        problems.append(f"{size}: the ranked hit's key {key_shown(driver)}, its plain text's {whole}")
    # X holds T: a letter typed into it replaces T wherever the cursor is.
    x = cell(driver, "X")
    x.click()
    driver.execute_script("arguments[0].setSelectionRange(0, 0)", x)
    x.send_keys("q")
    under = {plain for cipher, plain, _ in interlinear(driver).values() if cipher == "X"}
    if cell(driver, "X").get_attribute("value") != "q" or under != {"q"}:
        problems.append(f"{size}: typed q over T: the cell holds {cell(driver, 'X').get_attribute('value')!r}, "
                        f"under X {under}")
    # L holds H: H typed for I too is a conflict, marked in both cells.
    plain_of_l = whole["L"]
    cell(driver, "I").click()
    cell(driver, "I").send_keys(plain_of_l)
    if conflicted(driver) != ["I", "L"]:
        problems.append(f"{size}: {plain_of_l} for L and I: cells {conflicted(driver)} marked")
    driver.find_element(By.ID, "undo").click()
    if cell(driver, "I").get_attribute("value") != whole["I"] or conflicted(driver):
        problems.append(f"{size}: after Undo I holds {cell(driver, 'I').get_attribute('value')!r}, "
                        f"conflicts {conflicted(driver)}")
    cell(driver, "G").click()
    keys(driver, Keys.CONTROL, "z")
    if cell(driver, "X").get_attribute("value") != whole["X"]:
        problems.append(f"{size}: after Ctrl+Z X holds {cell(driver, 'X').get_attribute('value')!r}")
    driver.find_element(By.ID, "redo").click()
    if cell(driver, "X").get_attribute("value") != "q":
        problems.append(f"{size}: after Redo X holds {cell(driver, 'X').get_attribute('value')!r}")
    cell(driver, "G").click()
    keys(driver, Keys.CONTROL, "y")
    if conflicted(driver) != ["I", "L"]:
        problems.append(f"{size}: after Ctrl+Y cells {conflicted(driver)} marked")
    keys(driver, Keys.CONTROL, Keys.SHIFT, "z")  # nothing left to redo
    keys(driver, Keys.CONTROL, "z")
    keys(driver, Keys.CONTROL, "z")
    if key_shown(driver) != whole or conflicted(driver):
        problems.append(f"{size}: undone twice, the key {key_shown(driver)}, conflicts {conflicted(driver)}")
    # e is in no tip but E is: typed in the tips' case, so that no later
    # search stops at the known letters' case.
    cell(driver, "Y").send_keys("e")
    if cell(driver, "Y").get_attribute("value") != "E" or "E=Y" not in driver.find_element(By.ID, "known").get_attribute("value"):
        problems.append(f"{size}: e typed where the tip has E: the cell holds {cell(driver, 'Y').get_attribute('value')!r}")
    keys(driver, Keys.CONTROL, "z")
    # Y is in no tip: typed by hand, then the key taken whole as shown.
    cell(driver, "Y").send_keys("u")
    shown = key_shown(driver)
    driver.find_element(By.ID, "take-key").click()
    known = Sheet_pairs(driver.find_element(By.ID, "known").get_attribute("value"))
    if known != shown:
        problems.append(f"{size}: took {known}, the table showed {shown}")
    # Another tip under all of those known letters: a search, not a refusal.
    tips = driver.find_element(By.ID, "tips")
    tips.clear()
    tips.send_keys("TREE")
    driver.find_element(By.ID, "rank").click()
    driver.find_element(By.ID, "search").click()
    wait_done(driver)
    pairs = driver.find_element(By.ID, "known").get_attribute("value")
    cli = subprocess.run([program, "--json", "--utf8", "--known=" + pairs, "-e", "TREE", "--", path],
                         capture_output=True, text=True)
    wanted = [str(json.loads(line)["position"]) for line in cli.stdout.splitlines()]
    rows = driver.execute_script("return [...document.querySelectorAll('#hits li')].map(li => li.dataset.position)")
    error = driver.find_element(By.ID, "hits").get_attribute("data-error")
    if error or not wanted or rows != wanted:
        problems.append(f"{size}: TREE under the taken key: rows {rows}, error {error!r}; the program's {wanted} "
                        f"{cli.stderr!r}")
    return problems


def check_solutions(driver, program, supported, folder, size):
    """Solve: the key and the text in sight, one row a solution best first,
    each chosen shows its own key and text, sure or not as the program says;
    then both alphabets of the key shown."""
    fill_and_search(driver, dict(text=SOLVE_TEXT, tips="ATTACK"))
    path = os.path.join(folder, "solve")
    with open(path, "w") as f:
        f.write(SOLVE_TEXT)
    top = ["--top=5"] if "top" in supported else []
    done = subprocess.run([program, "--json", "--solve", "--utf8"] + top + ["-e", "ATTACK", "--", path],
                          capture_output=True, text=True)
    wanted = [json.loads(line) for line in done.stdout.splitlines()]
    driver.execute_script("window.scrollTo(0, 0)")
    solve_in_page(driver)
    problems = in_sight(driver, f"{size}: after Solve")
    rows = driver.execute_script(
        "return [...document.querySelectorAll('#solutions li')].map(li => [Number(li.dataset.score), li.dataset.sure])")
    expected = [[w["score"], None if "sure" not in w else str(w["sure"]).lower()] for w in wanted]
    if rows != expected:
        problems.append(f"{size}: solutions {rows}, the program's {expected}")
    buttons = driver.find_elements(By.CSS_SELECTOR, "#solutions li button")
    said = [("not sure" if "not sure" in b.text else "sure" if "sure" in b.text else None) for b in buttons]
    if said != [None if "sure" not in w else "sure" if w["sure"] else "not sure" for w in wanted]:
        problems.append(f"{size}: the solutions say {said}")
    for k in reversed(range(min(len(wanted), len(buttons)))):
        buttons[k].click()
        plain = driver.find_element(By.ID, "solution").get_attribute("data-plain")
        if plain != wanted[k]["plain"] or key_shown(driver) != cipher_to_plain(wanted[k]["key"], {}):
            problems.append(f"{size}: solution {k + 1} shows {plain!r}, the program's {wanted[k]['plain']!r}")
        problems += in_sight(driver, f"{size}: solution {k + 1} chosen")
    key = key_shown(driver)
    # Both alphabets: every letter A-Z each way, unused ones shown too.
    c2p = driver.execute_script(
        "return [...document.querySelectorAll('#alphabet-c2p .cell')].map(c => [c.dataset.cipher, c.dataset.plain,"
        " c.dataset.unused === 'true'])")
    letters = [chr(c) for c in range(65, 91)]
    used = {c for c in SOLVE_TEXT if ord(c) > 64}
    if c2p != [[c, key.get(c, ""), c not in used] for c in letters]:
        problems.append(f"{size}: cipher to plain {c2p}")
    p2c = dict(driver.execute_script(
        "return [...document.querySelectorAll('#alphabet-p2c .cell')].map(c => [c.dataset.plain, c.dataset.ciphers])"))
    inverse = {p: " ".join(sorted(c for c, q in key.items() if q == p)) for p in letters}
    if p2c != inverse:
        problems.append(f"{size}: plain to cipher {p2c}, the key's {inverse}")
    show = Select(driver.find_element(By.ID, "alphabets-show"))
    for choice, c2p_shown, p2c_shown in (("plain", False, True), ("cipher", True, False), ("both", True, True)):
        show.select_by_value(choice)
        got = (driver.find_element(By.ID, "alphabet-c2p").is_displayed(),
               driver.find_element(By.ID, "alphabet-p2c").is_displayed())
        if got != (c2p_shown, p2c_shown):
            problems.append(f"{size}: showing {choice}: cipher to plain, plain to cipher shown {got}")
    return problems


def check_homophonic_alphabet(driver):
    """Under homophonic a plain letter has all its cipher symbols."""
    fill_and_search(driver, dict(text="QWXQER\n", tips="ATTACK", options=["homophonic"]))
    choose(driver, driver.find_element(By.CSS_SELECTOR, "#hits li button"))
    p2c = dict(driver.execute_script(
        "return [...document.querySelectorAll('#alphabet-p2c .cell')].map(c => [c.dataset.plain, c.dataset.ciphers])"))
    wanted = {"A": "Q", "T": "W X", "C": "E", "K": "R"}
    got = {p: c for p, c in p2c.items() if c}
    problems = [] if got == wanted and p2c.get("Z") == "" else [f"homophonic plain to cipher {p2c}"]
    # The cipher letters the text does not use are there too, marked.
    c2p = driver.execute_script(
        "return [...document.querySelectorAll('#alphabet-c2p .cell')].map(c => [c.dataset.cipher, c.dataset.unused === 'true'])")
    if c2p != [[chr(c), chr(c) not in "QWXER"] for c in range(65, 91)]:
        problems.append(f"homophonic cipher to plain {c2p}")
    if conflicted(driver):
        problems.append(f"homophonic: cells {conflicted(driver)} marked as conflicts")
    return problems


def check_analysis(driver, program, supported, size):
    """Symbol counts, the index of coincidence and the contacts of the text
    searched, letters and tokens; the word lookup where the program has it."""
    problems = []
    # Each case's text as its runs of symbols: contacts stand within a run.
    letters = lambda t: [[c for c in t if ord(c) > 64]]
    cases = ((CIPHER, [], letters), ("XLI GEX, WEX\nXLI-GEX\n", [], letters),
             ("XLI GEX, WEX\nXLI-GEX\n", ["words"], lambda t: [list(w) for w in "XLI GEX WEX XLIGEX".split()]),
             ("17 42 42 17 08, 17 42\n9 9 17\n", ["tokens"], lambda t: [t.replace(",", " ").split()]))
    for text, options, read in cases:
        fill_and_search(driver, dict(text=text, tips="AB", options=options))
        runs = read(text)
        symbols = [c for run in runs for c in run]
        counts = {c: symbols.count(c) for c in symbols}
        read_counts = lambda: driver.execute_script(
            "return [...document.querySelectorAll('#frequencies li')].map(li => [li.dataset.symbol, Number(li.dataset.count)])")
        # The panel follows the rows within a moment.
        try:
            WebDriverWait(driver, 2, poll_frequency=0.02).until(lambda d: dict(read_counts()) == counts)
        except TimeoutException:
            pass
        shown = read_counts()
        if dict(shown) != counts or [n for _, n in shown] != sorted(counts.values(), reverse=True):
            problems.append(f"{size}: counts {shown}, the text's {counts}")
        n = len(symbols)
        ioc = f"{sum(k * (k - 1) for k in counts.values()) / (n * (n - 1)):.3f}"
        got = driver.find_element(By.ID, "ioc")
        if got.get_attribute("data-value") != ioc or got.text != ioc:
            problems.append(f"{size}: index of coincidence {got.get_attribute('data-value')!r} shown {got.text!r}, "
                            f"the text's {ioc}")
        after, before = {}, {}
        for a, b in [pair for run in runs for pair in zip(run, run[1:])]:
            after.setdefault(a, {}).setdefault(b, 0)
            after[a][b] += 1
            before.setdefault(b, {}).setdefault(a, 0)
            before[b][a] += 1
        rows = driver.execute_script(
            "return [...document.querySelectorAll('#contacts tr[data-symbol]')].map(r => [r.dataset.symbol,"
            " r.dataset.before, r.dataset.after])")
        parse = lambda text: {p.rsplit(" ", 1)[0]: int(p.rsplit(" ", 1)[1]) for p in text.split(", ") if p}
        wrong = [r for r in rows if parse(r[1]) != before.get(r[0], {}) or parse(r[2]) != after.get(r[0], {})]
        if wrong or len(rows) != len(counts):
            problems.append(f"{size}: contacts {wrong or rows} of {text!r} {options}")
    if "pattern-words" not in supported:
        print("     skip the word lookup: the program has no --pattern-words")
        return problems
    field = driver.find_element(By.ID, "pattern-word")
    field.clear()
    field.send_keys("XLI", Keys.ENTER)
    WebDriverWait(driver, 10, poll_frequency=0.02).until(
        lambda d: d.find_element(By.ID, "pattern-matches").get_attribute("data-state") in ("done", "error"))
    words = [li.text for li in driver.find_elements(By.CSS_SELECTOR, "#pattern-matches li")]
    done = subprocess.run([program, "-m", "500", "--pattern-words=XLI"], capture_output=True, text=True)
    if words != done.stdout.split() or "THE" not in words[:3]:
        problems.append(f"{size}: words of XLI's shape {words[:5]}, the program's {done.stdout.split()[:5]}")
    return problems


def page_text(driver):
    return " ".join(driver.find_element(By.ID, i).text for i in ("status", "error", "hint", "solution"))


def check_messages(driver, program, folder, size):
    """What the page says is in its own words: no file names or option
    spellings; the status line follows a refusal; a search without hits
    says which setting would read the text otherwise."""
    problems = []
    leaks = lambda text: [w for w in ("/solve", "/text", "/tips", "--", "tipsearch:") if w in text]
    rng = random.Random(5)
    capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"
    mixed = "".join(rng.choice(capitals) for _ in range(300)) + "\n"
    # No crib: the text alone, too many letters for a simple key.
    fill_and_search(driver, dict(text=mixed, tips=""))
    solve_in_page(driver)
    said = page_text(driver)
    if driver.find_element(By.ID, "error").text == "" or leaks(said) or "Solving" in said or "homophonic" not in said:
        problems.append(f"{size}: a refused solve says {said!r}")
    fill_and_search(driver, dict(text=DAWN, tips="DAWN", known="AB=C"))
    said = page_text(driver)
    if driver.find_element(By.ID, "error").text == "" or leaks(said) or "Searching" in said:
        problems.append(f"{size}: a refused search says {said!r}")
    rng = random.Random(9)
    numbers = " ".join(str(rng.randint(1, 54)) for _ in range(300)) + "\n"
    path = os.path.join(folder, "numbers")
    with open(path, "w") as f:
        f.write(numbers)
    for options, setting in (([], "tokens"), (["tokens"], "homophonic")):
        fill_and_search(driver, dict(text=numbers, tips="KILLING", options=options))
        # The hint comes with the rows, once they are painted.
        WebDriverWait(driver, 30, poll_frequency=0.02).until(
            lambda d: d.find_element(By.ID, "hits").get_attribute("data-painted") == "true")
        hint = driver.find_element(By.ID, "hint").text
        if driver.find_elements(By.CSS_SELECTOR, "#hits li") or setting not in hint or leaks(hint):
            problems.append(f"{size}: no hits without {setting}: the hint {hint!r}")
    found = subprocess.run([program, "-c", "--tokens", "--homophonic", "-e", "KILLING", "--", path],
                           capture_output=True, text=True).stdout.strip()
    if found in ("", "0"):
        problems.append(f"the hints point to a setting that finds nothing: {found!r} hits")
    fill_and_search(driver, dict(text=numbers, tips="KILLING", options=["tokens", "homophonic"]))
    if driver.find_element(By.ID, "hint").text:
        problems.append(f"{size}: a hint with hits: {driver.find_element(By.ID, 'hint').text!r}")
    # A key of 54 symbols, its cells in several lines, and still the text in sight.
    driver.execute_script("window.scrollTo(0, 0)")
    choose(driver, driver.find_elements(By.CSS_SELECTOR, "#hits li button")[-1])
    problems += in_sight(driver, f"{size}: a hit of 54 tokens chosen")
    return problems


def check_at_sizes(driver, program, supported, folder):
    problems = []
    for width, height in SIZES:
        driver.set_window_size(width, height)
        size = f"{width}x{height}"
        problems += check_key_editing(driver, program, supported, folder, size)
        if "solve" in supported:
            problems += check_solutions(driver, program, supported, folder, size)
            problems += check_messages(driver, program, folder, size)
        problems += check_analysis(driver, program, supported, size)
        wide = driver.execute_script("return document.documentElement.scrollWidth > window.innerWidth")
        if wide:
            problems.append(f"{size}: the page is wider than the window")
    problems += check_homophonic_alphabet(driver)
    driver.set_window_size(1280, 900)
    return problems


def screenshot(driver, path):
    """The page in use: a text under a keyed alphabet, three tips combined
    and ranked, the best chosen, then the text solved from the tips."""
    plain = ("WE WILL ATTACK AT DAWN FROM THE NORTH RIDGE SEND THE SECOND COMPANY ALONG THE RIVER "
             "AND HOLD THE BRIDGE UNTIL NOON THEN MARCH TO THE VILLAGE")
    keyword = "KRYPTOS"
    alphabet = "".join(dict.fromkeys(keyword + "ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    letters = "".join(alphabet[ord(c) - 65] for c in plain if c != " ")
    text = " ".join(letters[k:k + 5] for k in range(0, len(letters), 5)) + "\n"
    driver.set_window_size(1366, 900)
    ranked = driver.find_element(By.ID, "rank").is_enabled()
    fill_and_search(driver, dict(text=text, tips="ATTACK\nDAWN\nBRIDGE", options=["combine"]), rank=ranked)
    items = driver.find_elements(By.CSS_SELECTOR, "#hits li button")
    if items:
        # Ranked, the best is first; in position order the true one is last:
        # BRIDGE at the north RIDGE is not.
        choose(driver, items[0] if ranked else items[-1])
    if driver.find_element(By.ID, "solve").is_enabled():
        driver.find_element(By.ID, "solve").click()
        WebDriverWait(driver, 60, poll_frequency=0.02).until(
            lambda d: d.find_element(By.ID, "solution").get_attribute("data-state") in ("done", "error"))
    # The solutions in sight beside the key, as a user who scrolled to them sees it.
    driver.execute_script("document.getElementById('solutions-box').scrollIntoView({ block: 'center' })")
    driver.save_screenshot(path)


def bench(driver, url):
    """What a user waits for, each until the next frame is painted."""
    rng = random.Random(15)
    line = lambda: "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(78)) + "\r\n"
    text = ""
    while len(text) < 1 << 20:
        text += line()
    text = text[:1 << 20]
    rows = []
    cases = [("ATTACK", [], 7), ("WITHINTHEHOUR", [], 7), ("ATTACK\nREINFORCEMENTS\nTOMORROW\nBATTALION", [], 7),
             ("DAWN", [], 3)]
    for tips, options, runs in cases:
        engine, total, chosen = [], [], []
        for _ in range(runs):
            fill_and_search(driver, dict(text=text, tips=tips, options=options))
            hits = driver.find_element(By.ID, "hits")
            WebDriverWait(driver, 30, poll_frequency=0.02).until(lambda d: hits.get_attribute("data-painted") == "true")
            engine.append(float(hits.get_attribute("data-engine-ms")))
            total.append(float(hits.get_attribute("data-total-ms")))
            count = int(driver.find_element(By.ID, "goto").get_attribute("max"))
            goto(driver, min(5001, count))
            chosen.append(float(driver.find_element(By.ID, "view").get_attribute("data-shown-ms")))
        rows.append((tips.replace("\n", ","), count, statistics.median(engine), statistics.median(total),
                     min(5001, count), statistics.median(chosen)))
    # A reload brings back the megabyte last searched; then an empty page.
    restored = []
    for _ in range(3):
        driver.get(url)
        wait_ready(driver)
        restored.append(driver.execute_script("return window.tipsearchTimes.load"))
    loads = []
    for _ in range(7):
        driver.execute_script("localStorage.clear()")
        driver.get(url)
        wait_ready(driver)
        loads.append(driver.execute_script("return window.tipsearchTimes.load"))
    print("1 MiB of text (78 random letters A-Z and CR LF a line), medians of 7 searches (3 for DAWN):")
    print("| tips | hits | engine | click to first rows painted | hit chosen | its view painted |")
    print("|---|---|---|---|---|---|")
    for tips, count, engine_ms, total_ms, number, chosen_ms in rows:
        print(f"| {tips} | {count:,} | {engine_ms:.0f} ms | {total_ms:.0f} ms | {number:,} | {chosen_ms:.0f} ms |")
    print(f"load, until the search is ready (ms from navigation start): empty page median of 7 "
          f"{statistics.median(loads):.0f}, largest {max(loads):.0f}; with the megabyte restored, median of 3 "
          f"{statistics.median(restored):.0f}")


# A homophonic cipher of 408 letters under a key of 54 symbols, given to the
# letters by how common they are, each symbol of a letter chosen at random.
HOMOPHONIC_PLAIN = (
    "IT WAS LATE IN THE AUTUMN WHEN THE OLD FERRYMAN FIRST NOTICED THE LIGHTS ON THE FAR SIDE OF THE RIVER EVERY "
    "NIGHT THEY APPEARED JUST AFTER THE CHURCH BELL RANG TEN AND THEY MOVED SLOWLY ALONG THE BANK AS IF SOMEONE "
    "WERE SEARCHING FOR SOMETHING LOST IN THE REEDS HE TOLD HIS WIFE BUT SHE LAUGHED AND SAID IT WAS ONLY THE "
    "FISHERMEN FROM THE VILLAGE THE FISHERMEN HOWEVER SWORE THAT NONE OF THEM HAD BEEN OUT AFTER DARK SINCE THE "
    "STORM IN SEPTEMBER AND THAT THE BOATS HAD STAYED TIED UP AT THE MILL")


def homophonic_cipher(length=408, symbols=54, seed=408):
    """The cipher text and the true letter of each of its symbols."""
    letters = [c for c in HOMOPHONIC_PLAIN if c.isalpha()][:length]
    rng = random.Random(seed)
    counts = {c: letters.count(c) + 1 for c in map(chr, range(65, 91))}
    share = {c: 1 for c in counts}
    for _ in range(symbols - 26):
        share[max(counts, key=lambda c: counts[c] / share[c])] += 1
    order = list(range(symbols))
    rng.shuffle(order)
    key, at = {}, 0
    for c in sorted(share):
        key[c] = [chr(65 + s) for s in order[at:at + share[c]]]
        at += share[c]
    cipher = "".join(rng.choice(key[c]) for c in letters)
    return cipher + "\n", "".join(letters)


def fill(driver, case):
    """The text, the tips and the options set as a person would, no search."""
    driver.execute_script(
        "document.getElementById('text').value = arguments[0];"
        "document.getElementById('tips').value = arguments[1];"
        "document.getElementById('known').value = '';", case["text"], case["tips"])
    for box in FLAGS:
        element = driver.find_element(By.ID, box)
        if element.is_selected() != (box in case.get("options", [])):
            element.click()


def wait_copies(driver):
    """Until every worker of the page's engine is up."""
    WebDriverWait(driver, 60, poll_frequency=0.05).until(lambda d: d.execute_script(
        "return Engine.copies() >= Math.min(16, navigator.hardwareConcurrency || 1)"))


def timed_cli(program, args):
    """The program's output and its wall time, the faster of two runs."""
    times, done = [], None
    for _ in range(2):
        began = time.monotonic()
        done = subprocess.run([program] + args, capture_output=True, text=True)
        times.append(time.monotonic() - began)
    return done, min(times)


def page_solve(driver, text, tips, options):
    """Solve clicked; the seconds until the solution is shown."""
    fill(driver, dict(text=text, tips=tips, options=options))
    began = time.monotonic()
    driver.find_element(By.ID, "solve").click()
    try:
        WebDriverWait(driver, 120, poll_frequency=0.01).until(
            lambda d: d.find_element(By.ID, "solution").get_attribute("data-state") in ("done", "error"))
    except TimeoutException:
        driver.find_element(By.ID, "cancel").click()
        return None
    return time.monotonic() - began


def page_rank(driver, text, tips):
    """Search clicked with rank the hits; the seconds until the rows are in."""
    fill(driver, dict(text=text, tips=tips, options=["homophonic"]))
    if not driver.find_element(By.ID, "rank").is_selected():
        driver.find_element(By.ID, "rank").click()
    driver.execute_script("document.getElementById('hits').removeAttribute('data-state')")
    began = time.monotonic()
    driver.find_element(By.ID, "search").click()
    wait_done(driver, 120)
    return time.monotonic() - began


def check_homophonic_solve(driver, program, supported, folder):
    """The 408-letter homophonic cipher solved in the page: the program's
    answer to the byte, without a crib and with one, in a time near the
    program's on every core (the figures are printed; the bound is loose)."""
    text, truth = homophonic_cipher()
    path = os.path.join(folder, "homophonic")
    with open(path, "w") as f:
        f.write(text)
    wait_copies(driver)
    problems = []
    for crib in ["", "FERRYMAN"]:
        cribs = ["-e", crib] if crib else []
        done, cli = timed_cli(program, ["--json", "--solve", "--homophonic", "--utf8"] + cribs + ["--", path])
        if not done.stdout:
            return [f"the program solved nothing: {done.stderr!r}"]
        wanted = json.loads(done.stdout.splitlines()[0])
        times = [page_solve(driver, text, crib, ["homophonic"]) for _ in range(2)]
        if None in times:
            problems.append(f"crib {crib!r}: no solution after two minutes")
            continue
        page = min(times)
        solution = driver.find_element(By.ID, "solution")
        plain = solution.get_attribute("data-plain")
        right = sum(a == b for a, b in zip(plain or "", truth)) / len(truth)
        print(f"     408 homophonic, crib {crib or 'none'}: page {page:.2f} s, program {cli:.2f} s, "
              f"{100 * right:.1f} % right, {driver.execute_script('return Engine.copies()')} workers")
        if plain != wanted["plain"] or float(solution.get_attribute("data-score")) != wanted["score"]:
            problems.append(f"crib {crib!r}: the page's {plain!r} ({solution.get_attribute('data-score')}), "
                            f"the program's {wanted['plain']!r} ({wanted['score']})")
        if key_shown(driver) != cipher_to_plain(wanted["key"], {}):
            problems.append(f"crib {crib!r}: the key table {key_shown(driver)}, the solution's {wanted['key']}")
        if page > 10 * cli + 5:
            problems.append(f"crib {crib!r}: the page took {page:.2f} s, the program {cli:.2f} s")
    return problems


def check_homophonic_rank(driver, program, supported, folder):
    """A crib's placements in the 408 ranked in the page as the program ranks
    them, rows and scores."""
    text, _ = homophonic_cipher()
    path = os.path.join(folder, "homophonic")
    with open(path, "w") as f:
        f.write(text)
    wait_copies(driver)
    done, cli = timed_cli(program, ["--json", "--utf8", "--homophonic", "--rank", "-e", "FERRYMAN", "--", path])
    expected = [json.loads(line) for line in done.stdout.splitlines()]
    page = page_rank(driver, text, "FERRYMAN")
    print(f"     408 homophonic ranked, crib FERRYMAN: page {page:.2f} s, program {cli:.2f} s, "
          f"{len(expected)} placements")
    rows = driver.execute_script(
        "return [...document.querySelectorAll('#hits li')].map(li => [li.dataset.position, li.dataset.score])")
    wanted = [(str(h["position"]), h["score"]) for h in expected][:len(rows)]
    driver.find_element(By.ID, "rank").click()
    if not rows or [r[0] for r in rows] != [w[0] for w in wanted] or \
            any(float(r[1]) != w[1] for r, w in zip(rows, wanted)):
        return [f"ranked rows {rows[:5]}..., the program's {wanted[:5]}..."]
    return []


# Random symbols: a solve whose restarts never agree runs every round.
def check_best_so_far(driver, program, supported, folder):
    """While a solve runs, the progress line carries the best text so far
    (data-plain, shown beside it); after Cancel it is gone."""
    rng = random.Random(7)
    text = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx") for _ in range(2000)) + "\n"
    fill(driver, dict(text=text, tips="", options=["homophonic"]))
    driver.find_element(By.ID, "solve").click()
    seen = []
    try:
        seen.append(WebDriverWait(driver, 30, poll_frequency=0.05).until(lambda d: d.execute_script(
            "const b = document.getElementById('busy'), t = document.getElementById('best-text');"
            "return !b.hidden && b.dataset.plain && t && t.offsetParent !== null && t.textContent === b.dataset.plain"
            " ? b.dataset.plain : false")))
    except TimeoutException:
        pass
    state = driver.find_element(By.ID, "solution").get_attribute("data-state")
    driver.find_element(By.ID, "cancel").click()
    problems = []
    if not seen:
        problems.append(f"no best text shown while the solve ran (its state {state!r})")
    elif len(seen[0]) != 2000 or not seen[0].isalpha() or not seen[0].isupper():
        problems.append(f"the best text so far {seen[0][:40]!r}... ({len(seen[0])} letters) is no decryption")
    if driver.find_element(By.ID, "busy").get_attribute("data-plain") is not None:
        problems.append("the best text stays after Cancel")
    return problems


def bench_climbs(driver, program, folder, runs=5):
    """The 408-letter homophonic cipher solved and ranked in the page and by
    the program on every core and on one, medians of runs."""
    text, truth = homophonic_cipher()
    path = os.path.join(folder, "homophonic")
    with open(path, "w") as f:
        f.write(text)
    wait_copies(driver)
    copies = driver.execute_script("return Engine.copies()")

    def program_time(args):
        times = []
        for _ in range(runs):
            began = time.monotonic()
            subprocess.run([program] + args + ["--", path], capture_output=True, check=True)
            times.append(time.monotonic() - began)
        return statistics.median(times)

    print(f"the 408-letter homophonic cipher of page_test.py, {copies} workers, medians of {runs}; "
          f"load average {os.getloadavg()[0]:.1f} at the start")
    print("| work | page | program, every core | program, -j 1 |")
    print("|---|---|---|---|")
    for label, crib in [("--solve", ""), ("--solve -e FERRYMAN", "FERRYMAN")]:
        args = ["--json", "--solve", "--homophonic", "--utf8"] + (["-e", crib] if crib else [])
        page = statistics.median(page_solve(driver, text, crib, ["homophonic"]) or float("nan") for _ in range(runs))
        print(f"| {label} | {page:.2f} s | {program_time(args):.2f} s | {program_time(['-j1'] + args):.2f} s |")
    args = ["--json", "--rank", "--homophonic", "--utf8", "-e", "FERRYMAN"]
    ranked = []
    for _ in range(runs):
        ranked.append(page_rank(driver, text, "FERRYMAN"))
        driver.find_element(By.ID, "rank").click()
    print(f"| --rank -e FERRYMAN (page: click to rows) | {statistics.median(ranked):.2f} s | "
          f"{program_time(args):.2f} s | {program_time(['-j1'] + args):.2f} s |")
    print(f"load average {os.getloadavg()[0]:.1f} at the end")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("webdir")
    parser.add_argument("--screenshot")
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--bench-climbs", action="store_true")
    args = parser.parse_args()
    supported = program_options(args.program)
    server = serve(args.webdir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    folder = tempfile.mkdtemp(prefix="tipsearch-page-")
    driver = start_browser(os.path.join(folder, "profile"))
    try:
        driver.set_window_size(1280, 900)
        driver.get(url)
        wait_ready(driver)
        if args.bench:
            bench(driver, url)
            return 0
        if args.bench_climbs:
            bench_climbs(driver, args.program, folder)
            return 0
        failed = 0
        for case in CASES:
            missing = [o for o in case.get("needs", []) if o not in supported]
            if missing:
                print(f"skip {case['name']}: the program has no --{', --'.join(missing)}")
                continue
            began = time.monotonic()
            problems = check_case(driver, args.program, case, supported, folder)
            print(("FAIL " if problems else "ok   ") + f"{case['name']} ({time.monotonic() - began:.1f} s)")
            for p in problems:
                print("     " + p)
            failed += bool(problems)
        checks = [("keyboard", lambda: check_keyboard(driver, args.program, supported, folder)),
                  ("key by hand", lambda: check_key_by_hand(driver, args.program, supported, folder)),
                  ("widths", lambda: check_narrow(driver)),
                  ("many hits", lambda: check_many_hits(driver)),
                  ("long list", lambda: check_long_list(driver, args.program, supported, folder)),
                  ("cancel", lambda: check_cancel(driver)),
                  ("rank", lambda: check_rank(driver, args.program, supported, folder)),
                  ("solve", lambda: check_solve(driver, args.program, supported, folder)),
                  ("reload", lambda: check_reload(driver, url)),
                  ("worksheet at two sizes", lambda: check_at_sizes(driver, args.program, supported, folder)),
                  ("homophonic solve", lambda: check_homophonic_solve(driver, args.program, supported, folder)),
                  ("homophonic rank", lambda: check_homophonic_rank(driver, args.program, supported, folder)),
                  ("best so far", lambda: check_best_so_far(driver, args.program, supported, folder))]
        # Options the engine has yet to learn.
        needs = {"rank": "rank", "solve": "solve", "homophonic solve": "solve", "homophonic rank": "rank",
                 "best so far": "solve"}
        for name, check in checks:
            if name in needs and needs[name] not in supported:
                print(f"skip {name}: the program has no --{needs[name]}")
                continue
            began = time.monotonic()
            problems = check()
            print(("FAIL " if problems else "ok   ") + f"{name} ({time.monotonic() - began:.1f} s)")
            for p in problems:
                print("     " + p)
            failed += bool(problems)
        # Nothing may have gone to the network or failed to load.
        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        for e in errors:
            print("FAIL console: " + e["message"])
        failed += bool(errors)
        if args.screenshot:
            screenshot(driver, args.screenshot)
        return 1 if failed else 0
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
