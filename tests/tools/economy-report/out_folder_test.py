#!/usr/bin/python3
"""economy-report given an --out it cannot write into: it stops before any
sim runs with one line on stderr naming the folder, and status 2. The sim
is any existing file, since none is started."""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

TOOL = Path(sys.argv[1])
failures = []

with tempfile.TemporaryDirectory() as folder:
    plain_file = Path(folder) / "plain-file"
    plain_file.write_text("not a folder")
    # Paths that fail for root as well; a read-only folder stops only other users.
    targets = [plain_file / "report", Path("/dev/full")]
    if os.geteuid() != 0:
        read_only = Path(folder) / "read-only"
        read_only.mkdir(mode=0o555)
        targets.append(read_only)
    for target in targets:
        done = subprocess.run([str(TOOL), "--sim", str(TOOL), "--seconds", "1", "--seeds", "1", "--out", str(target)],
                              capture_output=True, text=True, timeout=60)
        lines = done.stderr.splitlines()
        if done.returncode != 2:
            failures.append(f"{target}: status {done.returncode}, wanted 2")
        if len(lines) != 1 or not lines[0].startswith(f"economy-report: cannot write into {target}: "):
            failures.append(f"{target}: wanted one line saying it cannot write there, got {done.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
