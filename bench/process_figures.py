#!/usr/bin/env python3
"""Whole-process figures of the game, each printed with its goal.

Headless: every shipped level's replay as its own process (speed against real time and peak
memory) and the cold start to the first frame of level 1 on a new profile. In a window (needs
an X display, e.g. `Xvfb :85 &` and --display :85, and xdotool): every shipped level's peak
memory, and the CPU the whole process (every thread) uses on home and in a level standing still.

    bench/process_figures.py --binary build/tovarra [--display :85] [--runs 3]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "assets" / "levels" / "Block"
FRAME_SECONDS = 1.0 / 60.0

REPLAY_SPEED_GOAL = 150.0  # x real time, at least
HEADLESS_PEAK_GOAL_MB = 60.0
WINDOW_PEAK_GOAL_MB = 100.0
COLD_START_GOAL_MS = 100.0

INTRO_SECONDS = 12  # a new profile plays the intro once, then opens level 1
HOME_SETTLE_SECONDS = 5
LEVEL_SETTLE_SECONDS = 6
CPU_SAMPLE_SECONDS = 10


def shipped_levels(only=None):
    if only:
        return only
    numbers = []
    for replay in LEVELS.glob("Level *.replay"):
        numbers.append(int(replay.stem.split()[1]))
    return sorted(numbers)


def simulated_seconds(replay):
    total = 0
    for line in replay.read_text().splitlines():
        if not line.strip():
            continue
        command = json.loads(line)
        if command.get("cmd") != "advance":
            continue
        if "frames" in command:
            total += command["frames"] * FRAME_SECONDS
        else:
            total += command.get("seconds", 0.0)
    return total


def fresh_profile():
    return tempfile.mktemp(prefix="tovarra-figures-", suffix=".db")


def peak_of(arguments, stdin_text=None):
    """Wall seconds and peak resident megabytes of one child process, through /usr/bin/time."""
    timed = ["/usr/bin/time", "-f", "%M"] + arguments
    start = time.perf_counter()
    result = subprocess.run(timed, input=stdin_text, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    peak_kb = int(result.stderr.strip().splitlines()[-1])
    return result.returncode, seconds, peak_kb / 1024.0


def verdict(ok):
    return "ok" if ok else "OVER GOAL"


def headless_figures(binary, runs, levels):
    print(f"Headless replays as whole processes (median of {runs}); goals: "
          f">= {REPLAY_SPEED_GOAL:.0f}x real time, <= {HEADLESS_PEAK_GOAL_MB:.0f} MB")
    for level in shipped_levels(levels):
        replay = LEVELS / f"Level {level}.replay"
        simulated = simulated_seconds(replay)
        speeds, peaks, codes = [], [], []
        for _ in range(runs):
            code, seconds, peak = peak_of(
                [binary, "--headless", "--replay", str(replay), "--profile", fresh_profile()])
            codes.append(code)
            speeds.append(simulated / seconds)
            peaks.append(peak)
        speed = statistics.median(speeds)
        peak = max(peaks)
        won = all(code == 0 for code in codes)
        print(f"  level {level:2d}: {speed:6.0f}x real time ({verdict(speed >= REPLAY_SPEED_GOAL)}), "
              f"peak {peak:5.1f} MB ({verdict(peak <= HEADLESS_PEAK_GOAL_MB)})"
              f"{'' if won else ', REPLAY LOST'}")

    commands = "\n".join([
        json.dumps({"cmd": "play", "mode": "Block", "level": 1}),
        json.dumps({"cmd": "advance", "frames": 1}),
        json.dumps({"cmd": "quit"}),
    ]) + "\n"
    times, peaks = [], []
    for _ in range(max(runs, 5)):
        code, seconds, peak = peak_of(
            [binary, "--headless", "--automation", "--profile", fresh_profile()], commands)
        times.append(seconds * 1000.0)
        peaks.append(peak)
    cold = statistics.median(times)
    print(f"Cold start, new profile, to the first frame of level 1 and out (median of {len(times)}):"
          f" {cold:.0f} ms ({verdict(cold <= COLD_START_GOAL_MS)}; goal <= {COLD_START_GOAL_MS:.0f}"
          f" ms), peak {max(peaks):.1f} MB")


def process_seconds(pid):
    """CPU seconds of every thread of the process so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return ticks / os.sysconf("SC_CLK_TCK")


def peak_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def cpu_percent(pid, seconds):
    start_cpu, start = process_seconds(pid), time.perf_counter()
    time.sleep(seconds)
    return 100.0 * (process_seconds(pid) - start_cpu) / (time.perf_counter() - start)


def profile_at(binary, unlocked):
    """A profile past the intro, with `unlocked` levels open, so home's play opens that level."""
    profile = fresh_profile()
    commands = "\n".join([
        json.dumps({"cmd": "advance", "seconds": INTRO_SECONDS}),
        json.dumps({"cmd": "pref_set", "key": "TotalUnlockedLevel_Block", "int": unlocked}),
        json.dumps({"cmd": "quit"}),
    ]) + "\n"
    subprocess.run([binary, "--headless", "--automation", "--profile", profile],
                   input=commands, capture_output=True, text=True, check=True)
    return profile


class WindowedRun:
    def __init__(self, binary, display, profile):
        self.display = display
        environment = dict(os.environ, DISPLAY=display)
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([binary, "--profile", profile], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=self.log)

    def key(self, name):
        subprocess.run(["xdotool", "key", name], env=dict(os.environ, DISPLAY=self.display),
                       check=True)

    def log_text(self):
        self.log.seek(0)
        return self.log.read()

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def window_figures(binary, display, cpu_level, levels):
    print(f"In a window on {display}; goal: <= {WINDOW_PEAK_GOAL_MB:.0f} MB peak")
    load = os.getloadavg()[0]
    for level in shipped_levels(levels):
        run = WindowedRun(binary, display, profile_at(binary, level))
        try:
            time.sleep(HOME_SETTLE_SECONDS)
            home_cpu = (cpu_percent(run.process.pid, CPU_SAMPLE_SECONDS)
                        if level == cpu_level else None)
            run.key("space")  # home's play key
            time.sleep(LEVEL_SETTLE_SECONDS)
            level_cpu = (cpu_percent(run.process.pid, CPU_SAMPLE_SECONDS)
                         if level == cpu_level else None)
            peak = peak_mb(run.process.pid)
            opened = f"level={level} " in run.log_text()
            threads = len(os.listdir(f"/proc/{run.process.pid}/task"))
        finally:
            run.close()
        line = (f"  level {level:2d}: peak {peak:5.1f} MB ({verdict(peak <= WINDOW_PEAK_GOAL_MB)}),"
                f" {threads} threads{'' if opened else ', LEVEL NOT OPENED'}")
        if home_cpu is not None:
            line += f"; idle on home {home_cpu:.0f} % of a core"
        if level_cpu is not None:
            line += f"; standing still in the level {level_cpu:.0f} % of a core"
        print(line)
    print(f"  (load average {load:.1f} at the start)")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build" / "tovarra"))
    parser.add_argument("--display", help="X display for the windowed figures, e.g. :85")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cpu-level", type=int, default=7,
                        help="the level (2 or more, so a run opens on home) whose idle CPU is measured")
    parser.add_argument("--only", choices=["headless", "window"])
    parser.add_argument("--levels", type=int, nargs="+", help="these levels instead of all")
    options = parser.parse_args()
    print(f"{options.binary}, load average {os.getloadavg()[0]:.1f}")
    if options.only != "window":
        headless_figures(options.binary, options.runs, options.levels)
    if options.display and options.only != "headless":
        window_figures(options.binary, options.display, options.cpu_level, options.levels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
