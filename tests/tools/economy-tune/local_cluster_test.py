#!/usr/bin/python3
"""economy-tune on its own local cluster of two workers: a tiny study finds
data that passes validate; run again, it goes on to the new trial count and
plays again the trial a stopped tuner left running (made here as a stopped
tuner leaves it: asked from the study and never told); with another plan, it
refuses the study."""
import json
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import tiny_tuning  # noqa: E402

TOOL, SIM, VALIDATE = (Path(arg) for arg in sys.argv[1:4])
DATA = TOOL.parents[2] / "data"
tune = tiny_tuning.load_tool(TOOL)

failures = []
with tempfile.TemporaryDirectory() as folder:
    plan_path = tiny_tuning.write_plan(folder)
    out = Path(folder) / "out"
    status, said = tiny_tuning.tune(TOOL, SIM, VALIDATE, plan_path, out, "--trials", "3", "--workers", "2")
    if status not in (0, 1):
        failures.append(f"first run: status {status}: {said}")
    else:
        failures += tiny_tuning.out_faults(out, VALIDATE, DATA, 3)

        import optuna
        plan = tune.PlanReader(DATA, plan_path).read()
        study = optuna.load_study(study_name=tune.STUDY_NAME, storage=f"sqlite:///{out / 'study.db'}")
        stopped = study.ask(tune.distributions_of(plan))
        status, said = tiny_tuning.tune(TOOL, SIM, VALIDATE, plan_path, out, "--trials", "4", "--workers", "2")
        if status not in (0, 1):
            failures.append(f"second run: status {status}: {said}")
        # A fresh load: the study above caches the trial it asked for as running.
        trials = optuna.load_study(study_name=tune.STUDY_NAME, storage=f"sqlite:///{out / 'study.db'}").get_trials()
        states = {t.number: t.state.name for t in trials}
        if states.get(stopped.number) != "FAIL":
            failures.append(f"the stopped trial is {states.get(stopped.number)}, wanted FAIL")
        replays = [t for t in trials if t.user_attrs.get("replays") == stopped.number]
        if len(replays) != 1 or replays[0].state.name != "COMPLETE" or replays[0].params != stopped.params:
            failures.append(f"the stopped trial was not played again: {[(t.number, t.params) for t in replays]}")
        complete = sum(1 for t in trials if t.state.name == "COMPLETE")
        if complete != 4:
            failures.append(f"{complete} trials complete after the second run, wanted 4: {states}")
        failures += tiny_tuning.out_faults(out, VALIDATE, DATA, 4)

        # Other bounds make other trials: the study is refused, not mixed.
        wider = dict(tiny_tuning.PLAN, fields=[dict(tiny_tuning.PLAN["fields"][0], max=30)])
        plan_path.write_text(json.dumps(wider))
        status, said = tiny_tuning.tune(TOOL, SIM, VALIDATE, plan_path, out, "--trials", "6", "--workers", "2")
        if status != 2 or "a study of another tuning plan" not in said:
            failures.append(f"a study of another plan: status {status}: {said}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
