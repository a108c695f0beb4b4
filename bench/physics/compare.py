#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs stage_workload for each implementation, alternating, and prints the medians, the ratios
of Tiltball's engine to bare Bullet, peak memory (/usr/bin/time -v) and the time from process
start to the first step.

  python3 bench/physics/compare.py BUILD_DIR [--runs 5] [--steps 10000]
"""
import argparse
import json
import re
import statistics
import subprocess
import time

IMPLS = ["tiltball", "bullet", "bullet-tuned"]


def run(binary, impl, steps):
    """One run under /usr/bin/time -v: (RESULT dict, peak RSS in kB)."""
    done = subprocess.run(["/usr/bin/time", "-v", binary, "--impl", impl, "--steps", str(steps)],
                          capture_output=True, text=True, check=True)
    result = json.loads(re.search(r"^RESULT (\{.*\})$", done.stdout, re.M).group(1))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    return result, peak


def start_to_first_step(binary, impl):
    """Microseconds from just before the process is started to the start of its first step."""
    before = time.time_ns() // 1000
    done = subprocess.run([binary, "--impl", impl, "--steps", "1"], capture_output=True, text=True, check=True)
    first = json.loads(re.search(r"^RESULT (\{.*\})$", done.stdout, re.M).group(1))["first_step_unix_us"]
    return first - before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--steps", type=int, default=10000)
    args = parser.parse_args()
    binary = f"{args.build}/bench/physics/stage_workload"

    per_step = {impl: [] for impl in IMPLS}
    p99 = {impl: [] for impl in IMPLS}
    peaks = {impl: [] for impl in IMPLS}
    last = {}
    for _ in range(args.runs):
        for impl in IMPLS:
            result, peak = run(binary, impl, args.steps)
            per_step[impl].append(result["us_per_step"])
            p99[impl].append(result["p99_us"])
            peaks[impl].append(peak)
            last[impl] = result
    startup = {impl: statistics.median(start_to_first_step(binary, impl) for _ in range(11)) for impl in IMPLS}

    print(f"{'impl':14} {'us/step':>8} {'p99 us':>8} {'peak MB':>8} {'start ms':>9}  counters (last run)")
    for impl in IMPLS:
        r = last[impl]
        counters = (f"trig {r['trig_enter']}/{r['trig_exit']}, contacts {r['contact_begin']}/{r['contact_end']}, "
                    f"respawns {r['sphere_respawns']}/{r['crate_respawns']}, awake crates {r['awake_crates']}")
        print(f"{impl:14} {statistics.median(per_step[impl]):8.1f} {statistics.median(p99[impl]):8.1f} "
              f"{max(peaks[impl]) / 1024:8.1f} {startup[impl] / 1000:9.2f}  {counters}")
    ours = statistics.median(per_step["tiltball"])
    print(f"ratio to bare Bullet, default settings: {ours / statistics.median(per_step['bullet']):.2f}")
    print(f"ratio to bare Bullet, tuned the same way: {ours / statistics.median(per_step['bullet-tuned']):.2f}")


if __name__ == "__main__":
    main()
