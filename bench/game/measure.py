#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the game as a player runs it and prints the tables of docs/performance.md
("Whole game"). bench/run_all.sh calls it; on its own:

  python3 bench/game/measure.py BUILD_DIR [--runs 5] [--display :N] [--only stages,physics,...]

Parts: stages (headless, every stage along its solution replay), physics (the engine's step beside
bare Bullet), load, select, assets, startup, memory, window (needs --display: an X server such as
Xvfb; --pin 0,1 draws on two cores only, as a phone of two cores would; --against OTHER_BUILD runs
another build's stages in turn with these, for side-by-side ratios; --pass-times adds each
renderer pass's milliseconds). Each figure comes with the load average when it was taken.
"""
import argparse
import atexit
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PARTS = ["stages", "physics", "load", "select", "assets", "startup", "memory", "window"]


def load_average():
    return os.getloadavg()[0]


def results(command, env=None):
    done = subprocess.run(command, capture_output=True, text=True, env=env)
    out = [json.loads(m.group(1)) for m in re.finditer(r"^RESULT (\{.*\})$", done.stdout, re.M)]
    if not out:
        raise SystemExit(f"{' '.join(command)} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    if done.returncode not in (0, 1):
        print(f"warning: {' '.join(command)} ended with {done.returncode} after its results", file=sys.stderr)
    return out


# Every run starts from a new player's settings (the default window, not whatever fullscreen or
# size this machine's own store remembers), in a folder of its own.
FRESH_DATA = tempfile.mkdtemp(prefix="tiltball-measure-")
atexit.register(shutil.rmtree, FRESH_DATA, ignore_errors=True)


def env_with(display=None):
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=FRESH_DATA)
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    return env


def stages(bench, args):
    la = load_average()
    rows = results([bench, "stages", "--runs", str(args.runs)], env_with())
    print(f"\nHeadless, every stage along its solution replay, median of {args.runs} (load average {la:.0f}):\n")
    print("| stage | replay | game s | game s per wall s | per CPU s | µs per frame | physics step µs | "
          "physics % | logic % | UI % | sound % | input % | steady allocations | same end |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    worst = None
    for r in rows:
        if "error" in r:
            print(f"| {r['stage']} | none: {r['error'][:60]} | | | | | | | | | | | | |")
            continue
        s = r["share_percent"]
        replay = "autopilot" if r["replay"] == "autopilot" else "solution"
        print(f"| {r['stage']} | {replay} | {r['game_seconds']:.1f} | {r['game_s_per_wall_s']:.0f} | "
              f"{r['game_s_per_cpu_s']:.0f} | {r['us_per_frame']:.1f} | {r['physics_step_us']:.1f} | "
              f"{s['physics']} | {s['logic']} | {s['ui']} | {s['sound']} | {s['input']} | "
              f"{r['steady_allocations']} | {'yes' if r['same_end'] else 'NO'} |")
        if worst is None or r["game_s_per_wall_s"] < worst["game_s_per_wall_s"]:
            worst = r
    if worst:
        print(f"\nSlowest: {worst['stage']} at {worst['game_s_per_wall_s']:.0f} game seconds per wall second.")


def physics(bench, args):
    la = load_average()
    rows = results([bench, "physics", "--runs", str(args.runs)], env_with())
    print(f"\nPhysics step per stage, the engine beside bare Bullet (default settings) stepping the same bodies "
          f"in the same run, median of {args.runs} (load average {la:.0f}):\n")
    print("| stage | collision objects | steps | engine µs per step | engine alone | bare Bullet | ratio |")
    print("|---|---|---|---|---|---|---|")
    for r in rows:
        if "error" in r:
            continue
        print(f"| {r['stage']} | {r['objects']} | {r['steps']} | {r['engine_us_per_step']:.1f} | "
              f"{r['engine_alone_us_per_step']:.1f} | {r['bare_us_per_step']:.1f} | {r['ratio']:.2f} |")
    heaviest = max((r for r in rows if "error" not in r), key=lambda r: r["bare_us_per_step"], default=None)
    if heaviest:
        print(f"\nHeaviest: {heaviest['stage']}, ratio {heaviest['ratio']:.2f}.")


def largest_stage(bench):
    rows = results([bench, "load", "--runs", "1"], env_with())
    return max(rows, key=lambda r: r.get("objects", 0))["stage"]


def load(bench, args):
    stage = args.stage or largest_stage(bench)
    la = load_average()
    colds, warm = [], []
    for _ in range(args.runs):
        r = results([bench, "load", "--stage", stage, "--runs", "5"], env_with())[0]
        colds.append(r)
        warm.append(r)
    med = lambda key: statistics.median(r[key] for r in colds)
    print(f"\nLoading {stage} ({colds[0]['objects']} objects), {args.runs} fresh processes, medians "
          f"(load average {la:.0f}):\n")
    print("| | parse ms | build ms | first frame ms | total ms |")
    print("|---|---|---|---|---|")
    print(f"| first load in a process (pictures and fonts decoded) | {med('cold_parse_ms'):.1f} | "
          f"{med('cold_build_ms'):.1f} | {med('cold_first_frame_ms'):.1f} | {med('cold_total_ms'):.1f} |")
    print(f"| loaded again (pictures cached) | {med('parse_ms'):.2f} | {med('build_ms'):.2f} | "
          f"{med('first_frame_ms'):.2f} | {med('total_ms'):.2f} |")


def select(bench, args):
    stage = args.stage or largest_stage(bench)
    r = results([bench, "select", "--stage", stage], env_with())[0]
    values = r["bar_values"]
    steps = [v for i, v in enumerate(values) if i == 0 or v != values[i - 1]]
    print(f"\nStage select, {stage} pressed: the bar over {r['frames_to_switch']} frames, values as they "
          f"changed: {', '.join(f'{v:.2f}' for v in steps)}; {r['distinct_bar_values']} distinct values; "
          f"longest frame while loading {r['longest_frame_ms']:.2f} ms, the frame that switches "
          f"{r['frame_ms'][-1]:.1f} ms.")


def assets(bench, args):
    r = results([bench, "assets"], env_with())[0]
    print("\nFirst decode of each picture and the fonts (one process):\n")
    print("| asset | wall ms | this thread's CPU ms |")
    print("|---|---|---|")
    for name, t in r["cold"].items():
        print(f"| {name} | {t['wall_ms']:.1f} | {t['thread_cpu_ms']:.1f} |")


def startup(bench, build, args):
    game = os.path.join(build, "tiltball")
    print(f"\nStart-up, medians of {args.runs} (load average {load_average():.0f}):\n")
    print("| what | ms |")
    print("|---|---|")
    for window in ([False, True] if args.display else [False]):
        env = env_with(args.display if window else None)
        firsts = []
        for _ in range(args.runs):
            before = time.time_ns() // 1000
            command = [bench, "startup"] + (["--window"] if window else [])
            r = results(command, env)[0]
            firsts.append((r["first_frame_unix_us"] - before) / 1000)
        where = "in a window (Xvfb)" if window else "headless"
        print(f"| process start to the title's first frame, {where} | {statistics.median(firsts):.0f} |")
        whole = []
        for _ in range(args.runs):
            command = ([game, "--scene", "Title", "--frames", "1"] if window
                       else [game, "sim", "--scene", "Title", "--frames", "1"])
            t0 = time.perf_counter()
            subprocess.run(command, capture_output=True, env=env, check=True)
            whole.append((time.perf_counter() - t0) * 1000)
        shown = "`tiltball --scene Title --frames 1`" if window else "`tiltball sim --scene Title --frames 1`"
        print(f"| {shown}, the whole process (start, one frame, exit) | {statistics.median(whole):.0f} |")


def peak(command, env):
    done = subprocess.run(["/usr/bin/time", "-v"] + command, capture_output=True, text=True, env=env)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1)) / 1024


def memory(build, args):
    game = os.path.join(build, "tiltball")
    solutions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "solutions")
    replays = sorted((os.path.join(solutions, f) for f in os.listdir(solutions) if f.endswith(".replay")),
                     key=os.path.getsize)
    longest = replays[-1]
    stage = os.path.basename(longest).split(".")[0]
    print(f"\nPeak memory (maximum resident set, /usr/bin/time -v), median of {args.runs}:\n")
    print("| what | MB |")
    print("|---|---|")
    headless = [peak([game, "sim", "--replay", longest], env_with()) for _ in range(args.runs)]
    print(f"| headless: `tiltball sim --replay` of {stage}'s solution (the longest) | {statistics.median(headless):.1f} |")
    if args.display:
        env = env_with(args.display)
        shown = [peak([game, "--scene", stage, "--frames", "600"], env) for _ in range(args.runs)]
        print(f"| in a 540 x 960 window: `tiltball --scene {stage} --frames 600` | {statistics.median(shown):.1f} |")


def window_run(bench, name, args, env, pin, timed=False):
    extra = ["--pass-times"] if timed else []
    try:
        rows = results(pin + [bench, "stages", "--window", "--stage", name, "--runs", "1",
                              "--max-frames", str(args.window_frames)] + extra, env)
    except SystemExit as failed:  # one run that ends without a result (a crash) loses only itself
        print(f"warning: {failed}", file=sys.stderr)
        return None
    return rows[0] if rows and "error" not in rows[0] else None


def window(bench, args):
    if not args.display:
        print("\n(no --display: frames in a window not measured)")
        return
    la = load_average()
    # One process per stage: each opens its own window, as the game does once.
    scenes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")
    names = sorted((f[:-5] for f in os.listdir(scenes) if re.fullmatch(r"Stage\d+\.json", f)),
                   key=lambda n: int(n[5:]))
    if args.stage:
        names = [n for n in names if n in args.stage.split(",")]
    env = env_with(args.display)
    pin = []
    if args.pin:
        # A machine of that many cores: the process (llvmpipe's threads with it) may run only on
        # those, and llvmpipe starts as many rasteriser threads as there are.
        cores = len(args.pin.split(","))
        pin = ["taskset", "-c", args.pin]
        env["LP_NUM_THREADS"] = str(cores)
    # With --against, the other build's game_bench runs each stage in turn with this one (base,
    # this, base, this, ...), so that both meet the same load; medians of --window-rounds rounds.
    other = os.path.join(args.against, "bench", "game", "game_bench") if args.against else None
    where = f", pinned to cores {args.pin} (LP_NUM_THREADS={len(args.pin.split(','))})" if args.pin else ""
    print(f"\nIn a 540 x 960 window on Xvfb, Mesa llvmpipe{where}, the first {args.window_frames} frames of each "
          f"solution as fast as it draws, median of {args.window_rounds} (load average {la:.0f} at the start):\n")

    def med(rs, key):
        return statistics.median(r[key] for r in rs) if rs else float("nan")

    def passes(rs):
        if not rs or "pass_ms" not in rs[0]:
            return ""
        return " ".join(f"{k} {statistics.median(r['pass_ms'][k] for r in rs):.1f}" for k in rs[0]["pass_ms"])

    if other:
        print(f"| stage | fps, {args.against} | fps, this build | ratio | CPU ms a frame (all threads), {args.against} | "
              f"this build | draw calls (mean / most) |" + (" ms per pass (a run of its own, each pass waited for), this build |" if args.pass_times else ""))
        print("|---|---|---|---|---|---|---|" + ("---|" if args.pass_times else ""))
    else:
        print("| stage | frames per second | CPU ms per frame, all threads | draw calls (mean / most) |" +
              (" ms per pass (a run of its own, each pass waited for) |" if args.pass_times else ""))
        print("|---|---|---|---|" + ("---|" if args.pass_times else ""))
    for name in names:
        mine, theirs = [], []
        for _ in range(args.window_rounds):
            if other:
                r = window_run(other, name, args, env, pin)
                if r: theirs.append(r)
            r = window_run(bench, name, args, env, pin)
            if r: mine.append(r)
        # The pass times come from a run of their own: waiting after each pass slows the frame.
        timed = window_run(bench, name, args, env, pin, timed=True) if args.pass_times else None
        timed = [timed] if timed else []
        if not mine:
            print(f"| {name} | no result |")
            continue
        calls = f"{med(mine, 'draw_calls_mean'):.1f} / {med(mine, 'draw_calls_max'):.0f}"
        if other:
            ratio = med(mine, "fps") / med(theirs, "fps") if theirs else float("nan")
            line = (f"| {name} | {med(theirs, 'fps'):.0f} | {med(mine, 'fps'):.0f} | {ratio:.2f} | "
                    f"{med(theirs, 'all_threads_cpu_ms_per_frame'):.1f} | {med(mine, 'all_threads_cpu_ms_per_frame'):.1f} | {calls} |")
        else:
            line = f"| {name} | {med(mine, 'fps'):.0f} | {med(mine, 'all_threads_cpu_ms_per_frame'):.1f} | {calls} |"
        if args.pass_times:
            line += f" {passes(timed)} |"
        print(line, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--display", help="an X display for the window figures (e.g. a running Xvfb)")
    parser.add_argument("--stage", help="the stage for load and select (default: the one with most objects); "
                        "for window, a comma-separated list (default: every stage)")
    parser.add_argument("--window-frames", type=int, default=900)
    parser.add_argument("--window-rounds", type=int, default=1, help="window figures: medians of this many runs")
    parser.add_argument("--against", help="window figures: another build folder, run in turn with this one")
    parser.add_argument("--pass-times", action="store_true",
                        help="window figures: milliseconds of each renderer pass (each waited for; slower)")
    parser.add_argument("--pin", help="window figures only on these cores, e.g. 0,1 (taskset; llvmpipe gets as many threads)")
    parser.add_argument("--only", default=",".join(PARTS))
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "game", "game_bench")
    for part in args.only.split(","):
        if part == "stages": stages(bench, args)
        elif part == "physics": physics(bench, args)
        elif part == "load": load(bench, args)
        elif part == "select": select(bench, args)
        elif part == "assets": assets(bench, args)
        elif part == "startup": startup(bench, args.build, args)
        elif part == "memory": memory(args.build, args)
        elif part == "window": window(bench, args)
        else: raise SystemExit(f"unknown part {part} (known: {', '.join(PARTS)})")


if __name__ == "__main__":
    main()
