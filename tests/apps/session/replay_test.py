#!/usr/bin/python3
"""coinboard-sim's session replay, end to end: a scripted session recorded
with --record and played with --replay.

    replay_test.py SIM DATA_DIR SCRIPT WORK_DIR CASE

Cases: reproduces, refuses-changed-data, damaged-file, names-divergence.
"""
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

SIM, DATA, SCRIPT, WORK, CASE = sys.argv[1:6]
WORK = Path(WORK) / CASE
SECONDS = "16"


def sim(*args, expect):
    done = subprocess.run([SIM, *args], capture_output=True, text=True)
    if done.returncode != expect:
        fail(f"coinboard-sim {' '.join(args)} exited {done.returncode}, expected {expect}\n"
             f"stdout: {done.stdout}\nstderr: {done.stderr}")
    return done


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def expect_in(text, wanted):
    if wanted not in text:
        fail(f"expected {wanted!r} in:\n{text}")


def record():
    """A session that starts from a played store, so the start store is not empty."""
    shutil.rmtree(WORK, ignore_errors=True)
    WORK.mkdir(parents=True)
    store = WORK / "player.store"
    sim("--seconds", "6", "--script", SCRIPT, "--store", str(store), "--data-dir", DATA, expect=0)
    session = WORK / "session.txt"
    done = sim("--seconds", SECONDS, "--script", SCRIPT, "--store", str(store), "--data-dir", DATA,
               "--record", str(session), expect=0)
    return session, done.stdout


def game_summary(line):
    return re.sub(r', "wall_seconds": [0-9.]+', "", line.strip())


def lines_of(session):
    return session.read_text().splitlines()


def write(session, lines, name):
    changed = session.with_name(name)
    changed.write_text("\n".join(lines) + "\n")
    return changed


def reproduces():
    session, recorded = record()
    start = json.loads(lines_of(session)[1][len("start "):])
    if not start["store"]:
        fail("the recorded start store is empty: the session should start from the played store")
    replayed = sim("--replay", str(session), "--data-dir", DATA, expect=0)
    expect_in(replayed.stderr, "the replay reproduces the recording")
    if game_summary(replayed.stdout) != game_summary(recorded):
        fail(f"the summaries differ:\n  recorded {recorded}\n  replayed {replayed.stdout}")
    summary = json.loads(recorded)
    if summary["coins_landed"] < 3:
        fail(f"the scripted session should land coins: {recorded}")
    # The end store is compared too: a recording whose end differs is caught, by key.
    lines = lines_of(session)
    end = json.loads(lines[-1][len("end "):])
    end["store"]["KEY_INT_CoinCount"] = ["i", 123456789]
    lines[-1] = "end " + json.dumps(end)
    changed = sim("--replay", str(write(session, lines, "other-end.txt")), "--data-dir", DATA, expect=1)
    expect_in(changed.stderr, "the store at the end differs first at KEY_INT_CoinCount")


def refuses_changed_data():
    session, _ = record()
    recorded_hash = json.loads(lines_of(session)[1][len("start "):])["data_hash"]
    data = WORK / "data"
    shutil.copytree(DATA, data, symlinks=True)
    upgrades = json.loads((data / "upgrades.json").read_text())
    upgrades["upgrades"][0]["cost"] += 1
    (data / "upgrades.json").write_text(json.dumps(upgrades, indent=4))
    refused = sim("--replay", str(session), "--data-dir", str(data), expect=1)
    expect_in(refused.stderr, f"recorded on designer data with hash {recorded_hash}")
    expect_in(refused.stderr, f"{data} hashes to ")
    if refused.stdout:
        fail(f"a refused replay should not run: {refused.stdout}")


def damaged_file():
    session, _ = record()
    lines = lines_of(session)
    cases = [
        ("not-a-session", ["hello"] + lines[1:], "line 1: not a session file"),
        ("cut-start", [lines[0], lines[1][:40]], "line 2: the start record is not a JSON object"),
        ("bad-hash", lines[:5] + ["zz" + lines[5][2:]] + lines[6:], "line 6: expected a frame's state hash"),
        ("bad-input", lines[:7] + [lines[7] + " Q12"] + lines[8:], "line 8: bad input \"Q12\""),
        ("after-end", lines + [lines[4]], f"line {len(lines) + 1}: unexpected text after the end record"),
    ]
    for name, damaged, wanted in cases:
        done = sim("--replay", str(write(session, damaged, name + ".txt")), "--data-dir", DATA, expect=1)
        expect_in(done.stderr, wanted)
    # Cut short (as by a crash): the frames written so far still play, and the run says there was no end.
    cut = sim("--replay", str(write(session, lines[:200], "cut.txt")), "--data-dir", DATA, expect=1)
    expect_in(cut.stderr, "the recording was cut short after 198 frames")
    expect_in(cut.stderr, "the replay reproduces the recording: 198 frames")


def names_divergence():
    session, _ = record()
    lines = lines_of(session)
    # The first press, moved off its button: the game no longer sees that purchase.
    index = next(i for i, line in enumerate(lines) if i >= 2 and " D" in line)
    lines[index] = re.sub(r" D[^ ]+ U[^ ]+", " D1,1 U1,1", lines[index])
    done = sim("--replay", str(write(session, lines, "moved.txt")), "--data-dir", DATA, expect=1)
    found = re.search(r"the state diverges first at frame (\d+) of", done.stderr)
    if not found:
        fail(f"no diverging frame named:\n{done.stderr}")
    frame = int(found.group(1))
    pressed = index - 1  # frame lines start at line 3 (index 2) with frame 1
    if not pressed <= frame <= pressed + 120:
        fail(f"divergence named at frame {frame}; the changed input is on frame {pressed}")


CASES = {"reproduces": reproduces, "refuses-changed-data": refuses_changed_data, "damaged-file": damaged_file,
         "names-divergence": names_divergence}
CASES[CASE]()
print(f"ok: {CASE}")
