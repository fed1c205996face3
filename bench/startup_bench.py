#!/usr/bin/env python3
"""Whole processes against their floors, each pair measured in turn (A B A B ...) in one run:

  - `rings --version` against the floor programs (bench/floor_program.cpp: they print a line and
    end; one links the C++ runtime only, what every run of rings links, the other libpng, giflib
    and zlib as well, as rings did before its pictures module), the three in turn;
  - the headless Overflow run (`--screen none --keys 2.5{Enter}`) against the same floors;
  - the headless run's peak resident memory (GNU time's maximum resident set size);
  - under a private Xvfb of 1024 x 768 (where rings opens its window at 640 x 480), the window's
    first frame (from the start of the process to the trace's first "window waits" line, written
    once the prompt is shown) against a minimal SDL2 program that opens a 640 x 480 window and
    presents one frame (bench/minimal_window.cpp).

Each ratio is the median of the ratios within the rounds, so that a drift of the machine's speed
between rounds does not bias it. Wall times are from the start of the process to its end (for the
window: to its first frame).

Usage: bench/startup_bench.py BUILD_DIR [PAIRS] (default 300; 30 for the window)
Needs /usr/bin/time (Debian's time) for the memory, Xvfb for the window (tools/install-deps.sh).
"""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import time


def spawn(argv, stdout, fd3=None):
    actions = [(os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
               (os.POSIX_SPAWN_DUP2, stdout, 1),
               (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0)]
    if fd3 is not None:
        actions.append((os.POSIX_SPAWN_DUP2, fd3, 3))
    return os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)


def whole_run(argv):
    """Milliseconds from the start of the process to its end, its output thrown away."""
    null = os.open("/dev/null", os.O_WRONLY)
    start = time.perf_counter()
    pid = spawn(argv, null)
    os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    os.close(null)
    return elapsed


def first_frame(argv, line, fd):
    """Milliseconds from the start of the process to the first line starting with `line` that it
    writes to its descriptor `fd`, 1 or 3 (rings refuses a trace that is its standard output);
    the process is then told to end (SIGTERM) and waited for."""
    read_end, write_end = os.pipe()
    null = os.open("/dev/null", os.O_WRONLY)
    start = time.perf_counter()
    pid = spawn(argv, write_end) if fd == 1 else spawn(argv, null, write_end)
    os.close(write_end)
    os.close(null)
    elapsed = None
    with os.fdopen(read_end) as output:
        for text in output:
            if text.startswith(line):
                elapsed = (time.perf_counter() - start) * 1000
                break
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
    if elapsed is None:
        sys.exit(f"startup_bench: {argv[0]} showed no frame")
    return elapsed


def rounds(name, a, floors, n):
    """Runs a and each of `floors` (name: run) in turn n times after a warm-up; prints the medians
    and a's ratios to each floor."""
    runs = [a, *floors.values()]
    for run in runs:
        run()
    times = [[run() for run in runs] for _ in range(n)]
    for i, floor in enumerate(floors, 1):
        ratios = sorted(t[0] / t[i] for t in times)
        print(f"{name} vs {floor}: {statistics.median(t[0] for t in times):.2f} ms against "
              f"{statistics.median(t[i] for t in times):.2f} ms (medians of {n}); ratio median "
              f"{statistics.median(ratios):.2f}, middle half "
              f"{ratios[n // 4]:.2f}-{ratios[3 * n // 4]:.2f}")


def peak_memory_kb(argv):
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, check=True, text=True).stderr
    return int(out.split()[-1])


def window_frames(rings, minimal, n):
    """The first frames under a private Xvfb, whose screen is small enough that rings opens its
    window at 640 x 480 too (at scale 1), as the minimal program does."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    os.environ.pop("WAYLAND_DISPLAY", None)
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    try:
        rounds("window's first frame",
               lambda: first_frame([rings, "--screen", "window", "--trace", "/dev/fd/3"],
                                   "window waits", 3),
               {"a minimal SDL2 program's": lambda: first_frame([minimal], "presented", 1)}, n)
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    build = os.path.abspath(sys.argv[1])
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rings = os.path.join(build, "app", "rings")
    floor = os.path.join(build, "bench", "floor_program")
    floors = {"the floor (C++ runtime)": lambda: whole_run([floor]),
              "the floor with the picture libraries": lambda: whole_run([floor + "_pictures"])}
    overflow = [rings, "--screen", "none", "--keys", "2.5{Enter}"]
    rounds("rings --version", lambda: whole_run([rings, "--version"]), floors, n)
    rounds("headless Overflow run", lambda: whole_run(overflow), floors, n)
    if os.path.exists("/usr/bin/time"):
        peaks = [peak_memory_kb(overflow) for _ in range(5)]
        print(f"headless Overflow run: peak resident memory {max(peaks)} kB "
              f"(floors {peak_memory_kb([floor])} kB, {peak_memory_kb([floor + '_pictures'])} kB)")
    minimal = os.path.join(build, "bench", "minimal_window")
    if shutil.which("Xvfb") and os.path.exists(minimal):
        window_frames(rings, minimal, max(10, n // 10))


if __name__ == "__main__":
    main()
