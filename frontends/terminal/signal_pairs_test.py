#!/usr/bin/env python3
"""Two signals that end or stop the run, close together, on a pty (fake_terminal.py's): the
terminal is given back exactly as found (its modes, and the cursor shown again) and the run ends
with the first signal's status, whichever pair it is and however closely the second follows.

Each pair is tried twice over. Once held apart by the terminal: its output is stopped (as by
Ctrl+S), so the first signal's handler waits in poll(2) for the terminal to take the restore's
bytes; the second is sent then, and the output is let go once that signal is pending (or the run
has ended or stopped). Then many times with a random gap of 0 to 300 microseconds between the two, with the
run at its prompt. A stop (SIGTSTP) is followed by SIGCONT once the run has stopped.

Usage: signal_pairs_test.py RINGS [RANDOM_TRIALS (60)]
"""
import os
import random
import select
import signal
import sys
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fake_terminal  # noqa: E402

FOREGROUND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e/foreground.py")
PAIRS = [("TERM", "HUP"), ("HUP", "TERM"), ("TSTP", "TERM"), ("TERM", "TSTP"), ("QUIT", "TERM"),
         ("USR1", "USR2")]
LIMIT = 30  # seconds for anything to happen, however loaded the machine
HIDE, SHOW = b"\x1b[?25l", b"\x1b[?25h"


def number(name):
    return getattr(signal, "SIG" + name)


class Run:
    """rings on the terminal screen of a fresh pty, as a shell's foreground job (so a stop
    stops it), its prompt shown."""

    def __init__(self, rings):
        reader, writer = os.pipe()
        command = [sys.executable, FOREGROUND, "sh", "-c",
                   f'echo $$ >&{writer}; exec {writer}>&- env --default-signal "$0" --screen terminal',
                   rings]
        self.child, self.master, self.terminal, self.found = fake_terminal.start_on_pty(
            command, (80, 25, 0, 0), slave_kept=True, pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as pid:
            self.pid = int(pid.readline())
        self.output = b""
        self.answers = fake_terminal.ProbeAnswers([(b"\x1b[c", b"\x1b[?62;c")])
        self.wait_for(lambda: b"How big" in self.output, "the prompt")

    def read(self):
        if select.select([self.master], [], [], 0.005)[0]:
            try:
                self.output += os.read(self.master, 65536)
            except OSError:
                pass
        self.answers.answer(self.output, lambda data: fake_terminal.send_to(self.master, data))

    def wait_for(self, condition, what):
        deadline = time.monotonic() + LIMIT
        while not condition():
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            self.read()

    def state(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                return stat.read().rpartition(")")[2].split()[0]
        except OSError:
            return "gone"

    def in_restore_wait(self):
        """Asleep in the restore's poll(2) for the terminal (one descriptor, 500 ms)."""
        try:
            with open(f"/proc/{self.pid}/syscall") as call:
                fields = call.read().split()
        except OSError:
            return False
        return fields[0] == "7" and fields[2] == "0x1" and fields[3] == "0x1f4"

    def pending(self, sig):
        try:
            with open(f"/proc/{self.pid}/status") as status:
                for line in status:
                    if line.startswith("ShdPnd:"):
                        return int(line.split()[1], 16) >> (sig - 1) & 1 == 1
        except OSError:
            pass
        return False

    def ended(self):
        return self.child.poll() is not None or self.state() in ("Z", "gone")

    def finish(self):
        """Continues a stopped run until it ends; its status, as a shell gives it."""
        deadline = time.monotonic() + LIMIT
        while self.child.poll() is None:
            if time.monotonic() > deadline:
                self.child.kill()
                raise TimeoutError("the run to end")
            if self.state() == "T":
                os.kill(self.pid, signal.SIGCONT)
            self.read()
        return self.child.returncode

    def given_back(self):
        """What is wrong with the terminal as the run left it, or None."""
        if termios.tcgetattr(self.terminal) != self.found:
            return "left with other modes (raw)"
        try:
            self.wait_for(lambda: self.output.rfind(SHOW) > self.output.rfind(HIDE), "")
        except TimeoutError:
            return "left with the cursor hidden"
        return None

    def close(self):
        os.close(self.master)
        os.close(self.terminal)


def statuses(pair):
    """The statuses the run may end with: the first ending signal's, or the second's when the
    two arrived together (the kernel then hands over the lower-numbered first)."""
    return {128 + number(name) for name in pair if name != "TSTP"}


def held_apart(rings, pair):
    first, second = (number(name) for name in pair)
    run = Run(rings)
    termios.tcflow(run.terminal, termios.TCOOFF)
    os.kill(run.pid, first)
    run.wait_for(run.in_restore_wait, "the first signal's restore waiting for the terminal")
    os.kill(run.pid, second)
    run.wait_for(lambda: run.pending(second) or run.ended() or run.state() == "T",
                 "the second signal pending")
    termios.tcflow(run.terminal, termios.TCOON)
    status = run.finish()
    wanted = 128 + (first if pair[0] != "TSTP" else second)
    problems = [p for p in [run.given_back(), None if status == wanted else
                            f"status {status}, not {wanted}"] if p]
    run.close()
    return problems


def close_together(rings, pair, gap):
    first, second = (number(name) for name in pair)
    run = Run(rings)
    os.kill(run.pid, first)
    until = time.perf_counter() + gap
    while time.perf_counter() < until:
        pass
    try:
        os.kill(run.pid, second)
    except ProcessLookupError:
        pass  # the first had ended the run already
    status = run.finish()
    problems = [p for p in [run.given_back(), None if status in statuses(pair) else
                            f"status {status}"] if p]
    run.close()
    return problems


def problems_of(trial, *arguments):
    try:
        return trial(*arguments)
    except TimeoutError as waited:
        return [f"waited {LIMIT} s in vain for {waited}"]


def main():
    rings = sys.argv[1]
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    failures = 0
    for pair in PAIRS:
        for problem in problems_of(held_apart, rings, pair):
            print(f"FAIL: SIG{pair[0]} then SIG{pair[1]}, held apart: {problem}", file=sys.stderr)
            failures += 1
    chance = random.Random(os.getpid())
    for _ in range(trials):
        pair = chance.choice(PAIRS)
        gap = chance.uniform(0, 300e-6)
        for problem in problems_of(close_together, rings, pair, gap):
            print(f"FAIL: SIG{pair[0]} then SIG{pair[1]} {gap * 1e6:.0f} us later: {problem}",
                  file=sys.stderr)
            failures += 1
    if failures:
        sys.exit(1)
    print(f"signal pairs: {len(PAIRS)} held apart and {trials} close together, each terminal "
          "given back")


if __name__ == "__main__":
    main()
