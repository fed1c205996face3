#!/usr/bin/env python3
"""A terminal for tests: runs a command on a pty of a given size, answers the probe's queries with
the replies it is given (however hostile), types keys, and reports the exit status and the peak
resident memory (VmHWM) as JSON on standard output.

Usage: fake_terminal.py [--size COLSxROWS[xWIDTHxHEIGHT]] [--da1 REPLY] [--cell REPLY]
                        [--sixel-area REPLY] [--kitty] [--type DELAY:TEXT]... [--out FILE]
                        -- COMMAND...
REPLY and TEXT take Python escapes (\\x1b, \\r). DELAY is seconds after the first DA1 query."""
import argparse
import codecs
import fcntl
import json
import os
import select
import struct
import subprocess
import sys
import termios
import time


def unescape(text):
    return codecs.decode(text, "unicode_escape").encode("latin-1")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--size", default="80x25")
    ap.add_argument("--da1", default="\\x1b[?62;c")
    ap.add_argument("--cell")
    ap.add_argument("--sixel-area")
    ap.add_argument("--kitty", action="store_true")
    ap.add_argument("--type", action="append", default=[])
    ap.add_argument("--out")
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("command", nargs="+")
    a = ap.parse_args()
    size = [int(v) for v in a.size.split("x")] + [0, 0]
    replies = [(b"\x1b[c", unescape(a.da1))]
    if a.cell:
        replies.append((b"\x1b[16t", unescape(a.cell)))
    if a.sixel_area:
        replies.append((b"\x1b[?2;1;0S", unescape(a.sixel_area)))
    if a.kitty:
        replies.append((b"\x1b_Gi=31,", b"\x1b_Gi=31;OK\x1b\\"))
    keys = []
    for item in a.type:
        delay, _, text = item.partition(":")
        keys.append((float(delay), unescape(text)))

    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", size[1], size[0], size[2], size[3]))

    def controlling():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    child = subprocess.Popen(a.command, stdin=slave, stdout=slave, stderr=slave,
                             preexec_fn=controlling, close_fds=True)
    os.close(slave)
    output = b""
    scanned = 0
    asked = None
    answered = set()
    peak = 0
    deadline = time.monotonic() + a.timeout
    while child.poll() is None and time.monotonic() < deadline:
        try:
            with open(f"/proc/{child.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
        ready, _, _ = select.select([master], [], [], 0.02)
        if ready:
            try:
                output += os.read(master, 65536)
            except OSError:
                break
        # Answers each query once it has come whole, in the order asked; the keys after the
        # first DA1.
        found = []
        for query, reply in replies:
            at = output.find(query, scanned)
            while at >= 0:
                if at not in answered:
                    found.append((at, query, reply))
                at = output.find(query, at + len(query))
        for at, query, reply in sorted(found):
            answered.add(at)
            os.write(master, reply)
            if query == b"\x1b[c" and asked is None:
                asked = time.monotonic()
        scanned = max(scanned, len(output) - 16)
        while keys and asked is not None and time.monotonic() >= asked + keys[0][0]:
            os.write(master, keys.pop(0)[1])
    if child.poll() is None:
        child.kill()
    status = child.wait()
    while select.select([master], [], [], 0.2)[0]:  # what the run wrote last
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    if a.out:
        with open(a.out, "wb") as f:
            f.write(output)
    json.dump({"status": status, "vmhwm_kb": peak}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
