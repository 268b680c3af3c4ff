#!/usr/bin/python3
"""economy-tune without a sim: how a tuning plan is read against the shipped
data (each mistake stops the tool with the file, the place and the reason),
how a trial's values are written into a file's text, and how the objective
ranks rule results."""
import copy
import json
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import tiny_tuning  # noqa: E402

TOOL = Path(sys.argv[1])
DATA = TOOL.parents[2] / "data"
tune = tiny_tuning.load_tool(TOOL)

failures = []


def check(name, got, wanted):
    if got != wanted:
        failures.append(f"{name}: got {got!r}, wanted {wanted!r}")


COST = {"file": "upgrades.json", "path": "/upgrades/upgradeKey=AddCoinLevel/cost", "min": 2, "max": 20, "integer": True}
SPACING = {"file": "scene-layout.json", "path": "/slots/name=SlotJade/distanceBetweenCoins", "min": 0.1, "max": 0.2}
GOOD = {"strategy": "cheapest", "seeds": 2, "seconds": 60, "fields": [COST, SPACING]}


def plan_with(change):
    plan = copy.deepcopy(GOOD)
    change(plan)
    return plan


def set_field(index, key, value):
    return lambda plan: plan["fields"][index].__setitem__(key, value)


# Each case: a change to a good plan, and what the one line must say after the file's name.
MISTAKES = [
    ("a key the file does not have", set_field(0, "path", "/upgrades/1/price"),
     "/fields/0/path: /upgrades/1/price in upgrades.json: no key \"price\" in /upgrades/1"),
    ("an element no upgrade matches", set_field(0, "path", "/upgrades/upgradeKey=AddCoin/cost"),
     "/fields/0/path: /upgrades/upgradeKey=AddCoin/cost in upgrades.json: no element of /upgrades with upgradeKey \"AddCoin\""),
    ("an index past the end", set_field(0, "path", "/upgrades/9/cost"),
     "/fields/0/path: /upgrades/9/cost in upgrades.json: /upgrades has 5 elements, no index 9"),
    ("a key inside a number", set_field(0, "path", "/upgrades/0/cost/low"),
     "/fields/0/path: /upgrades/0/cost/low in upgrades.json: /upgrades/0/cost holds a number, which has no \"low\""),
    ("a name where an index belongs", set_field(0, "path", "/upgrades/AddCoinLevel/cost"),
     "/upgrades is an array: expected an index or key=value, found \"AddCoinLevel\""),
    ("min above max", set_field(1, "min", 0.3), "/fields/1/max: expected at least min (0.3), found 0.2"),
    ("a text value", set_field(0, "path", "/upgrades/0/upgradeName"),
     "/fields/0/path: /upgrades/0/upgradeName in upgrades.json holds a string, not a number"),
    ("a flag value", set_field(0, "path", "/upgrades/0/useCostList"), "holds a boolean, not a number"),
    ("an integer field on a fraction", set_field(1, "integer", True),
     "/fields/1/min: expected a whole number, found 0.1"),
    ("a bound that is text", set_field(0, "max", "20"), "/fields/0/max: expected a whole number, found \"20\""),
    ("integer that is not a flag", set_field(0, "integer", "yes"), "/fields/0/integer: expected true or false"),
    ("a misspelt key", set_field(0, "maximum", 20), "/fields/0/maximum: unknown key; expected one of file, path"),
    ("a missing bound", lambda plan: plan["fields"][0].pop("max"), "/fields/0: missing required key \"max\""),
    ("a file the data lacks", set_field(0, "file", "prices.json"), "/fields/0/file: no file prices.json in"),
    ("the rules as a field", set_field(0, "file", "economy-rules.json"),
     "/fields/0/file: economy-rules.json cannot be tuned: it holds the targets"),
    ("one value twice", lambda plan: plan["fields"].append(dict(COST, path="/upgrades/1/cost")),
     "/fields/2/path: the same value as /fields/0 (/upgrades/1/cost in upgrades.json)"),
    ("no fields", lambda plan: plan.__setitem__("fields", []), "/fields: expected an array of at least one field"),
    ("no seeds", lambda plan: plan.__setitem__("seeds", 0), "/seeds: expected a whole number of seeds, 1 or more"),
    ("no play", lambda plan: plan.__setitem__("seconds", -5), "/seconds: expected seconds of play above 0"),
    ("no strategy", lambda plan: plan.pop("strategy"), "/: missing required key \"strategy\""),
    ("a strategy the rules do not know", lambda plan: plan.__setitem__("strategy", "fastest"),
     "economy-rules.json: no rules for the strategy \"fastest\""),
]

with tempfile.TemporaryDirectory() as folder:
    path = Path(folder) / "tuning.json"
    for name, change, wanted in MISTAKES:
        path.write_text(json.dumps(plan_with(change)))
        try:
            tune.PlanReader(DATA, path).read()
            failures.append(f"{name}: read without a fault")
        except tune.Fault as fault:
            if wanted not in str(fault) or not str(fault).startswith((f"{path}: ", str(DATA))):
                failures.append(f"{name}: said {fault}")

    path.write_text("{\"strategy\": \"cheapest\",")
    try:
        tune.PlanReader(DATA, path).read()
        failures.append("text that is not JSON: read without a fault")
    except tune.Fault as fault:
        check("text that is not JSON", str(fault).startswith(f"{path}: not JSON"), True)

    # The tool itself stops before it makes --out or starts a cluster; any file will do as the programs.
    path.write_text(json.dumps(plan_with(set_field(1, "min", 0.3))))
    out = Path(folder) / "out"
    done = subprocess.run([str(TOOL), "--out", str(out), "--tuning", str(path), "--sim", str(TOOL),
                           "--validate", str(TOOL)], capture_output=True, text=True, timeout=60)
    check("the tool's status on a bad plan", done.returncode, 2)
    check("the tool's one line", done.stderr.splitlines(),
          [f"economy-tune: {path}: /fields/1/max: expected at least min (0.3), found 0.2"])
    check("nothing written", out.exists(), False)

    # A good plan: paths by key=value and by index lead to the values they name.
    path.write_text(json.dumps(plan_with(lambda plan: plan["fields"].append(
        {"file": "upgrades.json", "path": "/upgrades/0/costIncrease", "min": 1, "max": 900, "integer": True}))))
    plan = tune.PlanReader(DATA, path).read()
    upgrades = json.loads((DATA / "upgrades.json").read_text())["upgrades"]
    slots = json.loads((DATA / "scene-layout.json").read_text())["slots"]
    check("cost by key", plan.fields[0].shipped, next(u["cost"] for u in upgrades if u["upgradeKey"] == "AddCoinLevel"))
    check("spacing by key", plan.fields[1].shipped,
          next(s["distanceBetweenCoins"] for s in slots if s["name"] == "SlotJade"))
    check("by index", plan.fields[2].shipped, upgrades[0]["costIncrease"])

    # A trial's values land at their paths and nothing else in the files changes.
    values = {plan.fields[0].name: 17, plan.fields[1].name: 0.125, plan.fields[2].name: 333}
    texts = {file: (DATA / file).read_text() for file in ("upgrades.json", "scene-layout.json")}
    changed = tune.changed_files(plan, values, texts)
    for file, text in texts.items():
        expected = json.loads(text)
        for field in (f for f in plan.fields if f.file == file):
            node = expected
            for step in field.steps[:-1]:
                node = node[step]
            node[field.steps[-1]] = values[field.name]
        check(f"{file} with the values", json.loads(changed[file]), expected)
        edited = sum(1 for a, b in zip(text.splitlines(), changed[file].splitlines()) if a != b)
        check(f"{file}: lines changed", edited, sum(1 for f in plan.fields if f.file == file))

    # Text a naive search would trip on: braces in strings, a repeated key (a reader keeps the last).
    tricky = '{"note": "a } and a ]", "b": [1, {"c": 2}], "b": [3, {"c": 4, "d": "x"}]}'
    steps, value = tune.resolve(json.loads(tricky), "/b/1/c")
    start, end = tune.value_span(tricky, steps)
    check("a repeated key's last value", (value, tricky[start:end]), (4, "4"))
    check("a key with a slash", tune.resolve({"a/b": {"~c": 5}}, "/a~1b/~0c"), (("a/b", "~c"), 5))

# The objective: every rule that holds ranks below any that breaks; among held data, nearer the limits is better.
def result(median, limit, checked=True):
    holds = median == 0 if isinstance(limit, bool) else median is not None and median <= limit
    return {"median": median, "limit": limit, "checked": checked, "holds": holds}


SCORES = [
    ("all at their limits", [result(120, 120), result(0.05, 0.05)], 0.0),
    ("half the limit", [result(60, 120), result(0.05, 0.05)], 0.0025),
    ("a tenth over", [result(132, 120), result(0, 0.05)], 0.11),
    ("never seen in 60 s", [result(None, 30)], 0.01 + 60 / 30),
    ("undecided takes no part", [result(None, 600, checked=False), result(120, 120)], 0.0),
    ("a flag a run shows", [result(1, True), result(120, 120)], 1.01),
]
for name, results, wanted in SCORES:
    check(name, round(tune.score(results, 60)[0], 9), round(wanted, 9))
held = tune.score([result(0, 120)], 60)[0]
broken = tune.score([result(120.001, 120)], 60)[0]
check("a generous economy that holds ranks below one just over", held < broken, True)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
