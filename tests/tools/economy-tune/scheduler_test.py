#!/usr/bin/python3
"""economy-tune pointed at a running Dask cluster: a scheduler and two
single-threaded workers on 127.0.0.1, started here as their own processes on
free ports, play a tiny study through --scheduler; all of them are stopped
afterwards, pass or fail, and none is left."""
import os
import signal
import socket
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import tiny_tuning  # noqa: E402

TOOL, SIM, VALIDATE = (Path(arg) for arg in sys.argv[1:4])
DATA = TOOL.parents[2] / "data"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start(module, *args):
    """A cluster process in a process group of its own, so that it and any child stop together."""
    return subprocess.Popen([sys.executable, "-m", f"distributed.cli.{module}", *args], start_new_session=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(processes):
    for process in processes:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for process in processes:
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def left_behind(processes):
    left = []
    for process in processes:
        try:
            os.killpg(process.pid, 0)
            left.append(process.pid)
        except ProcessLookupError:
            pass
    return left


failures = []
address = f"tcp://127.0.0.1:{free_port()}"
processes = []
space = tempfile.TemporaryDirectory(prefix="economy-tune-cluster-")  # the workers' scratch space
try:
    processes.append(start("dask_scheduler", "--host", "127.0.0.1", "--port", address.rsplit(":", 1)[1],
                           "--no-dashboard"))
    for _ in range(2):
        processes.append(start("dask_worker", address, "--host", "127.0.0.1", "--nthreads", "1", "--no-nanny",
                               "--no-dashboard", "--local-directory", space.name))
    import distributed
    with distributed.Client(address, timeout="30s") as client:
        client.wait_for_workers(2, timeout=60)
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "out"
        status, said = tiny_tuning.tune(TOOL, SIM, VALIDATE, tiny_tuning.write_plan(folder), out,
                                        "--trials", "3", "--scheduler", address)
        if status not in (0, 1):
            failures.append(f"status {status}: {said}")
        elif "on 2 worker threads" not in said:
            failures.append(f"wanted the cluster's 2 worker threads: {said}")
        else:
            failures += tiny_tuning.out_faults(out, VALIDATE, DATA, 3)
finally:
    stop(processes)
    space.cleanup()
left = left_behind(processes)
if left:
    failures.append(f"cluster processes left running: {left}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
