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


# Each case: the figures of three seeds, a rule, and whether it holds at the median.
CASES = [
    ("median under the limit holds", {"first_merge": [20, 200, 30]}, {"firstMergeWithinSeconds": 120}, True),
    ("median over the limit breaks", {"first_merge": [20, 200, 130]}, {"firstMergeWithinSeconds": 120}, False),
    ("the limit itself holds", {"longest_wait": [600, 600, 10]}, {"longestWaitForAPurchaseSeconds": 600}, True),
    ("a seed that never merged breaks it", {"first_merge": [20, None, 30]}, {"firstMergeWithinSeconds": 120}, False),
    ("a share over the limit breaks", {"lost_share": [0.1, 0.2, 0.0]}, {"boughtCoinsLostAtMost": 0.05}, False),
]
for name, table, rules, holds in CASES:
    ok, lines = report.check_rules(rules, table, 150)
    check(name, ok, holds)
    check(name + " (line)", lines[0][1].startswith("ok" if holds else "BROKEN"), True)

_, lines = report.check_rules({"firstMergeWithinSeconds": 120}, {"first_merge": [None, None]}, 90)
check("an unseen figure says for how long it was looked for", "not seen in 90 s of play" in lines[0][1], True)

# A rules file the tool cannot use stops it with the file and the reason.
BAD_FILES = [
    ("unknown rule", {"firstMergeWithin": 120}, "unknown rule \"firstMergeWithin\""),
    ("not a number", {"firstMergeWithinSeconds": "soon"}, "expects a number of 0 or more"),
    ("negative", {"longestUnaffordableSeconds": -1}, "expects a number of 0 or more"),
]
with tempfile.TemporaryDirectory() as folder:
    for name, rules, wanted in BAD_FILES:
        (Path(folder) / "economy-rules.json").write_text(json.dumps(rules))
        try:
            report.read_rules(Path(folder))
            failures.append(f"{name}: read without a fault")
        except report.Fault as fault:
            check(name, wanted in str(fault) and "economy-rules.json" in str(fault), True)

# The shipped rules file reads.
report.read_rules(TOOL.parents[2] / "data")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
