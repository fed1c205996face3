#!/usr/bin/env python3
"""Random byte streams as redirected standard input through the whole program, headless.

Each seeded run must end by itself within the timeout with exit status 0, nothing on standard
error and a trace ending in "exit status=0"; its standard output must be the transcript that the
trace's answers imply: for each answer the prompt, any bells, the entry and a line end, then the
refusal lines of a refused answer; at the end nothing more, or one report. The bytes its trace
says were read are the input's (a lone LF read as CR), and its replay from the trace gives the
same standard output, trace and status with no input at all.
Usage: random_input.py RINGS [--runs N] [--first-seed S] [--timeout SECONDS] [--jobs J]
"""

import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile

PROMPT = b"How big do you want the circles? "
REDO = b"Redo from start\r\n"
# The reports a run may end with, by message code; an unknown code fails the run.
REPORTS = {
    0x1005: b"Illegal function call",
    0x1006: b"Overflow",
    0x103E: b"Input past end of file",
}
# The errors the number entry turns into a refusal, by error number.
REFUSALS = {6: b"Overflow", 13: b"Type mismatch"}
# Bytes that steer the line editor and the number scanner, so that runs get past the prompt.
EDITOR_BYTES = b"0123456789.+-eEdD&HhOo \r\n\x08\x09\x1b\x15\x00\xfe\xfd\x03\x07"


def make_input(seed):
    """A stream of 0 to 400 bytes: uniform, editor-weighted, or number-like lines."""
    rng = random.Random(seed)
    length = rng.randrange(0, 401)
    kind = seed % 3
    if kind == 0:
        return bytes(rng.randrange(256) for _ in range(length))
    if kind == 1:
        return bytes(rng.choice(EDITOR_BYTES) if rng.random() < 0.8 else rng.randrange(256)
                     for _ in range(length))
    lines = []
    while sum(map(len, lines)) < length:
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(1, 12)))
        text = rng.choice([digits, "-" + digits, digits + "." + digits, digits + "e" + digits[:2],
                           "&H" + digits, "&O" + digits, digits + "x", ""])
        lines.append(text.encode() + rng.choice([b"\r", b"\n", b"\r\n"]))
    return b"".join(lines)[:length]


class Mismatch(Exception):
    pass


def expect(out, at, text, what):
    if out[at:at + len(text)] != text:
        raise Mismatch(f"{what}: expected {text!r} at byte {at}, found {out[at:at + 60]!r}")
    return at + len(text)


def skip_bells(out, at):
    while at < len(out) and out[at] == 7:
        at += 1
    return at


def check_input(data, trace):
    """Raises Mismatch unless the trace's reads are the first bytes of `data`, then its end."""
    expected, after_cr = [], False
    for b in data:
        expected.append(13 if b == 10 and not after_cr else b)
        after_cr = b == 13
    read = [int(line[len("input byte="):], 16) for line in trace if line.startswith("input byte=")]
    if read != expected[:len(read)]:
        raise Mismatch(f"the trace reads {bytes(read)!r}")
    if "input end" in trace and len(read) != len(data):
        raise Mismatch(f"the input ends in the trace after {len(read)} of {len(data)} bytes")


def check_transcript(out, trace):
    """Raises Mismatch unless `out` is exactly the transcript the trace lines describe."""
    at = 0
    ended = False
    if not trace or not trace[0].startswith("trace version=1 "):
        raise Mismatch(f"the trace does not begin with its version: {trace[:1]!r}")
    for line in trace[1:-1]:
        if ended:
            raise Mismatch(f"trace goes on after the report: {line!r}")
        answer = re.fullmatch(r"answer entry=([0-9A-F]*) (accepted single=[0-9A-F]{8}|refused|"
                              r"error=(\d+))", line)
        report = re.fullmatch(r"error code=([0-9A-F]{4})", line)
        if answer:
            at = skip_bells(out, expect(out, at, PROMPT, "prompt"))
            at = expect(out, at, bytes.fromhex(answer.group(1)) + b"\r\n", "entry")
            if answer.group(2) == "refused":
                at = expect(out, at, b"\r\n" + REDO, "refusal")
            elif answer.group(3):
                refusal = REFUSALS.get(int(answer.group(3)))
                if refusal is None:
                    raise Mismatch(f"refusal with error {answer.group(3)}")
                at = expect(out, at, b"\r\n" + refusal + b"\r\n" + REDO, "refusal")
        elif report:
            code = int(report.group(1), 16)
            if code in (0x103E, 0x800D):  # the input ended, or a break, while an answer was typed
                at = skip_bells(out, expect(out, at, PROMPT, "prompt"))
            if code == 0x800D:
                at = expect(out, at, b"*Break*", "break")
            elif code in REPORTS:
                at = expect(out, at, b"\r\n" + REPORTS[code] + b" in module QUILMOR  at address 1000:",
                            "report")
                if not re.fullmatch(rb"[0-9A-F]{4}\r\n", out[at:at + 6]):
                    raise Mismatch(f"report location: {out[at:at + 6]!r}")
                at += 6
            else:
                raise Mismatch(f"unexpected report code {report.group(1)}")
            ended = True
        elif not re.fullmatch(r"(figure|key|clock|input) .*", line):
            raise Mismatch(f"unexpected trace line {line!r}")
    if trace[-1:] != ["exit status=0"]:
        raise Mismatch(f"trace does not end with exit status=0: {trace[-1:]!r}")
    if at != len(out):
        raise Mismatch(f"{len(out) - at} bytes after the transcript: {out[at:at + 60]!r}")


def read_lines(path):
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    os.remove(path)
    return lines


def check_replay(rings, trace_path, done, trace, timeout, env):
    """Raises Mismatch unless the replay of `trace` gives what the run `done` gave."""
    again_path = trace_path + ".again"
    with open(trace_path, "w", encoding="ascii") as f:
        f.write("".join(line + "\n" for line in trace))
    again = subprocess.run([rings, "--replay", trace_path, "--screen", "none", "--trace", again_path],
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout, env=env)
    os.remove(trace_path)
    if again.returncode != done.returncode or again.stdout != done.stdout or again.stderr:
        raise Mismatch(f"replayed: status {again.returncode}, {again.stderr[:200]!r}, output "
                       f"{again.stdout[:60]!r} against {done.stdout[:60]!r}")
    if read_lines(again_path) != trace:
        raise Mismatch("the replay's trace differs")


def run_one(rings, seed, timeout, work):
    data = make_input(seed)
    trace_path = os.path.join(work, f"trace-{seed}")
    env = {k: v for k, v in os.environ.items() if k != "NO87"}
    try:
        done = subprocess.run([rings, "--screen", "none", "--speed", "max", "--trace", trace_path],
                              input=data, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return f"seed {seed}: no end within {timeout} s"
    problems = []
    if done.returncode != 0:
        problems.append(f"exit status {done.returncode}")
    if done.stderr:
        problems.append(f"standard error {done.stderr[:200]!r}")
    try:
        trace = read_lines(trace_path)
        check_transcript(done.stdout, trace)
        check_input(data, trace)
        check_replay(rings, trace_path, done, trace, timeout, env)
    except (OSError, Mismatch, subprocess.TimeoutExpired) as e:
        problems.append(str(e))
    if problems:
        return f"seed {seed} (input {data.hex()}): " + "; ".join(problems)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("rings")
    parser.add_argument("--runs", type=int, default=1500)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    seeds = range(args.first_seed, args.first_seed + args.runs)
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        failures = [f for f in pool.map(lambda s: run_one(args.rings, s, args.timeout, work), seeds)
                    if f]
    for failure in failures[:20]:
        print("FAIL:", failure, file=sys.stderr)
    print(f"{args.runs - len(failures)} of {args.runs} random inputs ran as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
