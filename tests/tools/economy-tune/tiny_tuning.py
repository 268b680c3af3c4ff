"""What the economy-tune tests share: the tool loaded as a module, a tiny plan
(one seed, 60 s of play, two fields) on the shipped data, and the checks of
what a run left in its --out folder."""
import csv
import importlib.machinery
import importlib.util
import json
import subprocess
from pathlib import Path

def load_tool(tool):
    """economy-tune (a script without .py) as a module."""
    loader = importlib.machinery.SourceFileLoader("economy_tune", str(tool))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("economy_tune", loader))
    loader.exec_module(module)
    return module


PLAN = {
    "strategy": "cheapest", "seeds": 1, "seconds": 60,
    "fields": [
        {"file": "upgrades.json", "path": "/upgrades/upgradeKey=AddCoinLevel/cost", "min": 2, "max": 20, "integer": True},
        {"file": "scene-layout.json", "path": "/slots/name=SlotRuby/distanceBetweenCoins", "min": 0.12, "max": 0.2},
    ],
}


def write_plan(folder):
    path = Path(folder) / "tuning.json"
    path.write_text(json.dumps(PLAN))
    return path


def tune(tool, sim, validate, plan, out, *more):
    """Runs the tuner; its status and what it printed."""
    done = subprocess.run([str(tool), "--sim", str(sim), "--validate", str(validate), "--tuning", str(plan),
                           "--out", str(out), "--sampler-seed", "7", *more],
                          capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout + done.stderr


def out_faults(out, validate, data, trials):
    """What is wrong with a finished run's --out folder: the best data must pass validate
    and differ from the shipped data only where the plan tunes, the table must list the trials."""
    faults = []
    best = Path(out) / "best-data"
    done = subprocess.run([str(validate), "--data-dir", str(best)], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        faults.append(f"the best data fails validate: {done.stdout}")
    with open(Path(out) / "trials.csv") as file:
        rows = list(csv.DictReader(file))
    if len(rows) != trials:
        faults.append(f"trials.csv has {len(rows)} trials, wanted {trials}")
    names = [f"{f['file']}:{f['path']}" for f in PLAN["fields"]]
    if rows and any(name not in rows[0] for name in names):
        faults.append(f"trials.csv lacks a field's column: {list(rows[0])}")
    if rows:
        cost = json.loads((best / "upgrades.json").read_text())["upgrades"]
        added = next(u["cost"] for u in cost if u["upgradeKey"] == "AddCoinLevel")
        if str(added) != rows[0][names[0]]:
            faults.append(f"best-data has cost {added}, the best trial {rows[0][names[0]]}")
    tuned = {f["file"] for f in PLAN["fields"]}
    for path in sorted(Path(data).rglob("*")):
        name = str(path.relative_to(data))
        if path.is_file() and name not in tuned and path.read_bytes() != (best / name).read_bytes():
            faults.append(f"best-data's {name} differs from the shipped one")
    for page in ("index.html", "report/index.html"):
        if not (Path(out) / page).is_file():
            faults.append(f"no {page}")
    return faults
