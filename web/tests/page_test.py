#!/usr/bin/env python3
"""Drives the built web page in headless Chromium and compares what it shows
with the program's own --json -d output for the same input and options.

    page_test.py PROGRAM WEBDIR [--screenshot PNG] [--bench]

PROGRAM is the native tipsearch, WEBDIR the folder with index.html, the
script and the .wasm (build/web). --bench measures instead of testing: a
search over 1 MiB of text in the page, and the page's first load."""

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

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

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


def wait_done(driver):
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.ID, "hits").get_attribute("data-state") == "done")


def fill_and_search(driver, case):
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
    driver.find_element(By.ID, "search").click()
    wait_done(driver)


def key_shown(driver):
    """The key table as {plain: cipher} over its cells that hold a symbol."""
    plain, cipher = driver.execute_script(
        "return [...document.querySelectorAll('#key tr')].map("
        "tr => [...tr.querySelectorAll('td')].map(td => td.textContent))")
    return {p: c for p, c in zip(plain, cipher) if c != ""}


def mark_ends(text, case):
    """A marked stretch by its first and last symbol, which are the window's."""
    options = case.get("options", [])
    symbols = text.replace(",", " ").split() if "tokens" in options else [c for c in text if c.isalnum()]
    if "ignore-case" in options:
        symbols = [s.upper() for s in symbols]
    return (symbols[0], symbols[-1]) if symbols else None


def merged_windows(hits, case):
    """The ends of the stretches the windows cover, overlapping ones as one."""
    groups = []  # [first symbol index, end index, first symbol, last symbol]
    for h in sorted(hits, key=lambda h: h["position"]):
        first, last = mark_ends(h["window"], case)
        n = len(h["window"].split(" ")) if "tokens" in case.get("options", []) else \
            len([c for c in h["window"] if c != " "])
        start, end = h["position"], h["position"] + n
        if groups and start < groups[-1][1]:
            if end > groups[-1][1]:
                groups[-1][1], groups[-1][3] = end, last
        else:
            groups.append([start, end, first, last])
    return [(g[2], g[3]) for g in groups]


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
        items[k].find_element(By.TAG_NAME, "button").click()
        decrypt = driver.find_element(By.ID, "decrypt").get_attribute("textContent")
        if decrypt != expected[k]["decrypt"]:
            problems.append(f"hit {wanted[k]}: #decrypt {decrypt!r}, the program wrote {expected[k]['decrypt']!r}")
        marks = driver.execute_script(
            "return [...document.querySelectorAll('#cipher mark')].map(m => m.textContent)")
        windows = merged_windows(expected[k].get("hits", [expected[k]]), case)
        if [mark_ends(m, case) for m in marks] != windows:
            problems.append(f"hit {wanted[k]}: the ciphertext marks {marks}, not the windows {windows}")
        key = key_shown(driver)
        if key != expected[k]["key"]:
            problems.append(f"hit {wanted[k]}: #key {key}, the program's key {expected[k]['key']}")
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
    second.send_keys(Keys.ENTER)
    chosen = driver.find_element(By.CSS_SELECTOR, "#hits button[aria-pressed=true]")
    position = chosen.find_element(By.XPATH, "..").get_attribute("data-position")
    if position != str(expected[1]["position"]):
        problems.append(f"Arrow down and Enter chose position {position}, not the second hit's")
    if driver.find_element(By.ID, "decrypt").get_attribute("textContent") != expected[1]["decrypt"]:
        problems.append("the decryption after Enter is not the second hit's")
    return problems


def check_narrow(driver):
    problems = []
    for width in (320, 1600):
        driver.set_window_size(width, 900)
        inner = driver.execute_script("return window.innerWidth")
        wide = driver.execute_script("return document.documentElement.scrollWidth")
        if wide > inner:
            problems.append(f"at {inner} px wide the page is {wide} px wide")
    driver.set_window_size(1280, 900)
    return problems


def check_many_hits(driver):
    # A tip that fits nearly every window: the list must still come, whole.
    letters = random.Random(7)
    text = "".join(letters.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(150000))
    fill_and_search(driver, {"text": text, "tips": "Q"})
    count = driver.execute_script("return document.querySelectorAll('#hits > li').length")
    error = driver.find_element(By.ID, "hits").get_attribute("data-error")
    return [] if count == len(text) and not error else [f"{count} hits listed of {len(text)}, error {error!r}"]


def screenshot(driver, path):
    """The page in use: a text under a keyed alphabet, two tips combined."""
    plain = ("WE WILL ATTACK AT DAWN FROM THE NORTH RIDGE SEND THE SECOND COMPANY ALONG THE RIVER "
             "AND HOLD THE BRIDGE UNTIL NOON THEN MARCH TO THE VILLAGE")
    keyword = "KRYPTOS"
    alphabet = "".join(dict.fromkeys(keyword + "ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    letters = "".join(alphabet[ord(c) - 65] for c in plain if c != " ")
    text = " ".join(letters[k:k + 5] for k in range(0, len(letters), 5)) + "\n"
    driver.set_window_size(1280, 1200)
    fill_and_search(driver, dict(text=text, tips="ATTACK\nDAWN\nBRIDGE", options=["combine"]))
    # The last choice is the true one: BRIDGE at the north RIDGE is not.
    items = driver.find_elements(By.CSS_SELECTOR, "#hits li button")
    if items:
        items[-1].click()
    driver.save_screenshot(path)


def bench(driver, url):
    rng = random.Random(15)
    line = lambda: "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(78)) + "\r\n"
    text = ""
    while len(text) < 1 << 20:
        text += line()
    text = text[:1 << 20]
    rows = []
    for tips in ["ATTACK", "WITHINTHEHOUR", "ATTACK\nREINFORCEMENTS\nTOMORROW\nBATTALION"]:
        engine, total = [], []
        for _ in range(7):
            fill_and_search(driver, dict(text=text, tips=tips))
            hits = driver.find_element(By.ID, "hits")
            engine.append(float(hits.get_attribute("data-engine-ms")))
            total.append(float(hits.get_attribute("data-total-ms")))
            count = len(driver.find_elements(By.CSS_SELECTOR, "#hits li"))
        rows.append((tips.replace("\n", ","), count, statistics.median(engine), statistics.median(total)))
    loads = []
    for _ in range(7):
        driver.get(url)
        WebDriverWait(driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
        loads.append(driver.execute_script("return window.tipsearchTimes.load"))
    print("1 MiB of text (78 random letters A-Z and CR LF a line), medians of 7 searches:")
    print("| tips | hits | engine (ms) | search to list shown (ms) |")
    print("|---|---|---|---|")
    for tips, count, engine_ms, total_ms in rows:
        print(f"| {tips} | {count} | {engine_ms:.1f} | {total_ms:.1f} |")
    print(f"first load, until the search is ready (ms from navigation start): first {loads[0]:.0f}, "
          f"median of 7 {statistics.median(loads):.0f}, largest {max(loads):.0f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("webdir")
    parser.add_argument("--screenshot")
    parser.add_argument("--bench", action="store_true")
    args = parser.parse_args()
    supported = program_options(args.program)
    server = serve(args.webdir)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    folder = tempfile.mkdtemp(prefix="tipsearch-page-")
    driver = start_browser(os.path.join(folder, "profile"))
    try:
        driver.set_window_size(1280, 900)
        driver.get(url)
        WebDriverWait(driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
        if args.bench:
            bench(driver, url)
            return 0
        failed = 0
        for case in CASES:
            missing = [o for o in case.get("needs", []) if o not in supported]
            if missing:
                print(f"skip {case['name']}: the program has no --{', --'.join(missing)}")
                continue
            problems = check_case(driver, args.program, case, supported, folder)
            print(("FAIL " if problems else "ok   ") + case["name"])
            for p in problems:
                print("     " + p)
            failed += bool(problems)
        checks = [("keyboard", lambda: check_keyboard(driver, args.program, supported, folder)),
                  ("widths", lambda: check_narrow(driver)),
                  ("many hits", lambda: check_many_hits(driver))]
        for name, check in checks:
            problems = check()
            print(("FAIL " if problems else "ok   ") + name)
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
