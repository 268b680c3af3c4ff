#!/usr/bin/python3
"""economy-report's designer rules: how a rules file is read and how the
median run is held against it, on made-up figures (no sim runs)."""
import importlib.machinery
import importlib.util
import json
import sys
import tempfile
from pathlib import Path

TOOL = Path(sys.argv[1])
loader = importlib.machinery.SourceFileLoader("economy_report", str(TOOL))
module_spec = importlib.util.spec_from_loader("economy_report", loader)
report = importlib.util.module_from_spec(module_spec)
loader.exec_module(report)

failures = []


def check(name, got, wanted):
    if got != wanted:
        failures.append(f"{name}: got {got!r}, wanted {wanted!r}")


# Each case: the figures of three seeds, a rule, the run length, and whether
# it holds at the median (None: the runs are too short to decide it).
CASES = [
    ("median under the limit holds", {"first_merge": [20, 200, 30]}, {"firstMergeWithinSeconds": 120}, 150, True),
    ("median over the limit breaks", {"first_merge": [20, 200, 130]}, {"firstMergeWithinSeconds": 120}, 150, False),
    ("the limit itself holds", {"longest_wait": [600, 600, 10]}, {"longestWaitForAPurchaseSeconds": 600}, 900, True),
    ("one seed that never merged is later than all", {"first_merge": [20, None, 30]},
     {"firstMergeWithinSeconds": 120}, 150, True),
    ("most seeds that never merged break it", {"first_merge": [20, None, None]},
     {"firstMergeWithinSeconds": 120}, 150, False),
    ("never seen in a run shorter than the limit is open", {"level:5": [None, None, 900]},
     {"coinLevelWithinSeconds": {"5": 1800}}, 1000, None),
    ("a keyed limit takes its figure by the key", {"level:3": [200, 250, 400]},
     {"coinLevelWithinSeconds": {"3": 300}}, 300, True),
    ("a share over the limit breaks", {"lost_share": [0.1, 0.2, 0.0]}, {"boughtCoinsLostAtMost": 0.05}, 150, False),
    ("a window the runs have not reached is open", {"longest_wait_in:1800": [20, 12, 25]},
     {"longestWaitForAPurchaseInFirstSeconds": {"1800": 30}}, 600, None),
    ("a window over its limit breaks before the end", {"longest_wait_in:1800": [40, 32, 25]},
     {"longestWaitForAPurchaseInFirstSeconds": {"1800": 30}}, 600, False),
    ("a flag breaks on any run that shows it", {"merge_tutorial_unaffordable": [0, 1, 0]},
     {"mergeTutorialOnlyWhenAffordable": True}, 60, False),
    ("a flag holds when no run shows it", {"merge_tutorial_unaffordable": [0, 0, 0]},
     {"mergeTutorialOnlyWhenAffordable": True}, 60, True),
]
for name, table, rules, seconds, holds in CASES:
    ok, lines = report.check_rules(rules, table, seconds)
    check(name, ok, holds is not False)
    check(name + " (line)", lines[0][1].split()[0], {True: "ok", False: "BROKEN", None: "open"}[holds])

_, lines = report.check_rules({"firstMergeWithinSeconds": 120}, {"first_merge": [None, None]}, 190)
check("an unseen figure says for how long it was looked for", "not seen in 190 s of play" in lines[0][1], True)


def rules_file(folder, strategies):
    (Path(folder) / "economy-rules.json").write_text(json.dumps({"strategies": strategies}))


# A rules file the tool cannot use stops it with the file, the place and the reason.
BAD_FILES = [
    ("unknown rule", {"cheapest": {"firstMergeWithin": 120}}, "/strategies/cheapest/firstMergeWithin: unknown rule"),
    ("not a number", {"cheapest": {"firstMergeWithinSeconds": "soon"}}, "expects a number of 0 or more"),
    ("negative", {"cheapest": {"longestUnaffordableSeconds": -1}}, "expects a number of 0 or more"),
    ("a key that is no count", {"cheapest": {"coinLevelWithinSeconds": {"third": 300}}},
     "/coinLevelWithinSeconds/third: expects a whole number"),
    ("a flag that is no flag", {"cheapest": {"mergeTutorialOnlyWhenAffordable": 1}}, "expects true or false"),
    ("no rules for the strategy played", {"human": {}}, "no rules for the strategy \"cheapest\""),
]
with tempfile.TemporaryDirectory() as folder:
    for name, strategies, wanted in BAD_FILES:
        rules_file(folder, strategies)
        try:
            report.read_rules(Path(folder), "cheapest")
            failures.append(f"{name}: read without a fault")
        except report.Fault as fault:
            check(name, wanted in str(fault) and "economy-rules.json" in str(fault), True)
    (Path(folder) / "economy-rules.json").write_text(json.dumps({"firstMergeWithinSeconds": 120}))
    try:
        report.read_rules(Path(folder), "cheapest")
        failures.append("rules without strategies: read without a fault")
    except report.Fault as fault:
        check("rules without strategies", "expected {\"strategies\"" in str(fault), True)

# Windowed figures of one made-up run: purchases at 5, 10 and 40 s, levels found at 30 and 100 s.
RUN = {"seed": 1, "summary": {"coins_lost": 0, "coins_bought": 2, "money": 0, "income_per_second": 0,
                              "merges": 0, "highest_coin_level": 3},
       "rows": [{"t": t, "money": 5, "income_per_second": 1.0, "upgrades": {}, "coins_landed": 1,
                 "events": [e for e in [{"t": 5.0, "kind": "purchase", "upgrade": "IncomeUpgrade", "price": 1},
                                        {"t": 10.0, "kind": "purchase", "upgrade": "IncomeUpgrade", "price": 1},
                                        {"t": 40.0, "kind": "purchase", "upgrade": "AddCoinLevel", "price": 1},
                                        {"t": 30.0, "kind": "discovery", "level": 2},
                                        {"t": 100.0, "kind": "discovery", "level": 3},
                                        {"t": 20.0, "kind": "tutorial", "upgrade": "MergeCoinsLevel",
                                         "price": 10, "money": 5}] if t - 1 < e["t"] <= t]}
                for t in range(1, 121)]}
table = report.summarise([RUN], 120, {}, {"longestWaitForAPurchaseInFirstSeconds": {"60": 8},
                                          "longestGapBetweenNewCoinLevelsInFirstSeconds": {"90": 50}})
check("second income level", table["second_income"], [10.0])
check("longest wait in a window ends at the window", table["longest_wait_in:60"], [30.0])
check("longest wait over the run ends at its end", table["longest_wait"], [80.0])
check("gap between new coin levels in a window", table["level_gap_in:90"], [60.0])
check("a merge tutorial started short of the price", table["merge_tutorial_unaffordable"], [1])

# The shipped rules file reads, for every strategy the test command checks.
for strategy in ("cheapest", "save-for-merges", "human"):
    report.read_rules(TOOL.parents[2] / "data", strategy)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
