#!/usr/bin/python3
"""What coinboard-sim (and coinboard --headless --autoplay) leave for a tester
outside the process: the publisher's level notifications, output that cannot
be written, refused options and the list of controls.

    sim_output_test.py SIM COINBOARD DATA_DIR SCRIPT WORK_DIR CASE

SCRIPT is a script that brings a discovery with the tester data. Cases:
events-beside-store, events-option, headless-events, full-disk, bad-seconds,
list-controls, ui-dump.
"""
import json
import shutil
import subprocess
import sys
from pathlib import Path

SIM, COINBOARD, DATA, SCRIPT, WORK, CASE = sys.argv[1:7]
TESTER = str(Path(DATA) / "tester")
WORK = Path(WORK) / CASE


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def run(program, *args, stdout=subprocess.PIPE, cwd=None):
    return subprocess.run([program, *args], stdout=stdout, stderr=subprocess.PIPE, text=True, cwd=cwd)


def notifications(path):
    if not path.is_file():
        fail(f"no {path}")
    return [json.loads(line) for line in path.read_text().splitlines()]


def expect_discovery_notified(path):
    kinds = [(event["event"], event["levelNo"]) for event in notifications(path)]
    if ("level_completed", 1) not in kinds or not any(kind == "level_started" for kind, _ in kinds):
        fail(f"{path} holds {kinds}, expected a level_started and level_completed 1")


def expect_status(done, status, what):
    if done.returncode != status:
        fail(f"{what} exited {done.returncode}, expected {status}\nstderr: {done.stderr}")


def events_beside_store():
    done = run(SIM, "--seconds", "20", "--script", SCRIPT, "--data-dir", TESTER, "--store", str(WORK / "store.db"))
    expect_status(done, 0, "the sim")
    expect_discovery_notified(WORK / "events.jsonl")


def events_option():
    """Without a store, only --events writes notifications, wherever it says."""
    events = WORK / "notes" / "level.jsonl"
    done = run(SIM, "--seconds", "20", "--script", SCRIPT, "--data-dir", TESTER, "--events", str(events), cwd=WORK)
    expect_status(done, 0, "the sim")
    expect_discovery_notified(events)
    left = sorted(str(path.relative_to(WORK)) for path in WORK.rglob("*"))
    if left != ["notes", "notes/level.jsonl"]:
        fail(f"the run left {left}")


def headless_events():
    store = WORK / "store.db"
    done = run(COINBOARD, "--headless", "--autoplay", "--seconds", "2", "--store", str(store))
    expect_status(done, 0, "coinboard --headless --autoplay")
    if [event["event"] for event in notifications(WORK / "events.jsonl")] != ["level_started"]:
        fail(f"events.jsonl holds {(WORK / 'events.jsonl').read_text()}")


def full_disk():
    """Output the sim cannot write stops it with one line and status 1, short run or long."""
    no_room = "No space left on device"
    cases = [  # name, options, stdout to the full disk too, the line on stderr
        ("series, a run shorter than the file's buffer", ["--seconds", "3", "--series", "/dev/full"], False,
         f"coinboard-sim: cannot write the series to /dev/full: {no_room}"),
        ("series, a long run", ["--seconds", "120", "--series", "/dev/full"], False,
         f"coinboard-sim: cannot write the series to /dev/full: {no_room}"),
        ("level notifications", ["--seconds", "3", "--events", "/dev/full"], False,
         "coinboard-sim: cannot write the level notifications to /dev/full"),
        ("ui dump", ["--seconds", "3", "--ui-dump", "/dev/full"], False,
         f"coinboard-sim: cannot write the UI dump to /dev/full: {no_room}"),
        ("stdout", ["--seconds", "3"], True, f"coinboard-sim: cannot write the result to stdout: {no_room}"),
    ]
    for name, options, full_stdout, says in cases:
        with open("/dev/full", "w") as full:
            done = run(SIM, "--autoplay", *options, stdout=full if full_stdout else subprocess.PIPE)
        expect_status(done, 1, name)
        if done.stderr.splitlines() != [says]:
            fail(f"{name}: stderr was {done.stderr!r}, expected the one line {says!r}")
        if done.stdout:
            fail(f"{name}: a result was printed: {done.stdout}")


def bad_seconds():
    for value in ["nan", "NaN", "inf", "-inf", "-1"]:
        done = run(SIM, "--seconds", value)
        if done.returncode == 0 or f"--seconds: Value {value} not in range" not in done.stderr:
            fail(f"--seconds {value}: exited {done.returncode}, stderr {done.stderr!r}")


def list_controls():
    done = run(SIM, "--list-controls")
    expect_status(done, 0, "--list-controls")
    rows = [line.split(maxsplit=1) for line in done.stdout.splitlines()]
    names = [row[0] for row in rows]
    if any(len(row) != 2 for row in rows) or len(set(names)) != len(names):
        fail(f"expected one 'name panel' line per control:\n{done.stdout}")
    for name, panel in [("addcoin", "shop"), ("continue", "discovery card"), ("level-input", "administrator"),
                        ("close", "administrator"), ("claim", "victory")]:
        if [name, panel] not in rows:
            fail(f"no line '{name} {panel}' in:\n{done.stdout}")


def ui_dump():
    """A script's dump and the one at the end are the screen at their moments; dumping changes nothing."""
    script = WORK / "dumps.script"
    script.write_text(f"1.0 dump {WORK / 'at 1s.json'}\n1.0 income\n")
    done = run(SIM, "--seconds", "3", "--script", str(script), "--ui-dump", str(WORK / "end.json"))
    expect_status(done, 0, "the sim")
    (WORK / "none.script").write_text("1.0 income\n")
    plain = run(SIM, "--seconds", "3", "--script", str(WORK / "none.script"))
    strip = lambda out: {key: value for key, value in json.loads(out).items() if key != "wall_seconds"}
    if strip(done.stdout) != strip(plain.stdout):
        fail(f"the run with dumps printed {done.stdout}, without {plain.stdout}")
    result = json.loads(done.stdout)
    for name, seconds, income_level in [("at 1s.json", 1.0, "Level 0"), ("end.json", result["sim_seconds"], "Level 1")]:
        dump = json.loads((WORK / name).read_text())
        if abs(dump["seconds"] - seconds) > 0.02 or dump["canvas"] != [1080, 1920]:
            fail(f"{name}: seconds {dump['seconds']}, canvas {dump['canvas']}")
        texts = {element["name"]: element["text"] for element in dump["elements"]}
        if texts.get("ShopLayer/ShopPanel/IncomeButton/LevelText") != income_level:
            fail(f"{name}: the income button's level reads {texts.get('ShopLayer/ShopPanel/IncomeButton/LevelText')!r}")


shutil.rmtree(WORK, ignore_errors=True)
WORK.mkdir(parents=True)
{
    "events-beside-store": events_beside_store,
    "events-option": events_option,
    "headless-events": headless_events,
    "full-disk": full_disk,
    "bad-seconds": bad_seconds,
    "list-controls": list_controls,
    "ui-dump": ui_dump,
}[CASE]()
print(f"{CASE}: ok")
