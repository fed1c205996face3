#!/usr/bin/env python3
"""A terminal for tests: runs a command on a pty of a given size, answers the probe's queries with
the replies it is given (however hostile; a status report request with "ready"), types keys when
the output shows what they answer, and reports the exit status, the peak resident memory (VmHWM)
and, when it gave up, what it was still waiting for, as JSON on standard output.

Usage: fake_terminal.py [--size COLSxROWS[xWIDTHxHEIGHT]] [--da1 REPLY] [--cell REPLY]
                        [--sixel-area REPLY] [--kitty] [--mute] [--type AFTER KEYS]...
                        [--press AFTER KEYS] [--timeout SECONDS] [--out FILE] -- COMMAND...
--mute answers no query at all, device attributes included.
REPLY and KEYS take Python escapes (\\x1b, \\r). The --type and --press items go in their order:
each waits until AFTER, a regular expression over the output's bytes (Python's re, so \\x1b for
ESC and \\[ for a bracket), has matched what the command wrote since the last keys were typed (or
since it started), then types KEYS. --press then types its KEYS again each time the command has
read them (its count of bytes read grew), for as long as it runs: a key prompt that empties the
keyboard before it waits shows no sign of when it does. The command gets every signal's default
action, as from a terminal's shell. After --timeout seconds (30) the command is killed and the
JSON's "waiting_for" says what for."""
import argparse
import codecs
import fcntl
import json
import os
import re
import select
import signal
import struct
import subprocess
import sys
import termios
import time

def unescape(text):
    return codecs.decode(text, "unicode_escape").encode("latin-1")


class Item(argparse.Action):
    """--type and --press, kept in one list in the order given."""

    def __call__(self, parser, namespace, values, option_string=None):
        items = getattr(namespace, self.dest) or []
        items.append({"press": option_string == "--press", "after": values[0], "keys": values[1]})
        setattr(namespace, self.dest, items)


def proc_field(pid, file, name):
    """The number after `name:` in /proc/PID/FILE, or None once it cannot be read."""
    try:
        with open(f"/proc/{pid}/{file}") as lines:
            for line in lines:
                if line.startswith(name + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def bytes_read(pid):
    """The command's count of bytes read (rchar), or None once it cannot be read."""
    return proc_field(pid, "io", "rchar")


def peak_memory(pid):
    return proc_field(pid, "status", "VmHWM") or 0


def start_on_pty(command, size, slave_kept=False, **popen):
    """Starts `command` on a new pty of `size` (columns, rows, width and height in pixels) as
    its controlling terminal, every signal at its default action and none blocked, as from a
    terminal's shell. Returns the process and the pty's master side, and with `slave_kept` a
    descriptor of the terminal's side too (the terminal then outlives the command) and the
    terminal's modes as the command found them: read before it starts, as once it runs it may
    have changed them already."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", size[1], size[0], size[2], size[3]))
    found = termios.tcgetattr(slave)

    def controlling():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        # The suite may run with signals ignored or blocked (a background job ignores SIGINT
        # and SIGQUIT); a terminal's shell starts its command with none of that.
        for sig in signal.valid_signals():
            if sig not in (signal.SIGKILL, signal.SIGSTOP):
                try:
                    signal.signal(sig, signal.SIG_DFL)
                except (OSError, ValueError):
                    pass
        signal.pthread_sigmask(signal.SIG_SETMASK, [])

    child = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                             preexec_fn=controlling, **popen)
    if slave_kept:
        return child, master, slave, found
    os.close(slave)
    return child, master


def read_waiting(master, output, wait):
    """Appends to `output` what the command has written, waiting at most `wait` seconds for its
    first bytes and taking at most a few megabytes. The count of bytes taken, or None once the
    command's side is closed."""
    taken = 0
    while taken < 1 << 22 and select.select([master], [], [], wait)[0]:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return None
        if not chunk:
            return None
        output += chunk
        taken += len(chunk)
        wait = 0
    return taken


def send_to(master, data):
    try:
        os.write(master, data)
    except OSError:
        pass  # the command's side is closed: nobody reads it


class ProbeAnswers:
    """Answers each of the probe's queries in the output once it has come whole, in the order
    asked: `replies` are (query, reply) byte pairs."""

    def __init__(self, replies):
        self.replies = replies
        self.scanned = 0  # the queries are looked for from here
        self.answered = set()

    def answer(self, output, send):
        found = []
        for query, reply in self.replies:
            at = output.find(query, self.scanned)
            while at >= 0:
                if at not in self.answered:
                    found.append((at, query, reply))
                at = output.find(query, at + len(query))
        for at, query, reply in sorted(found):
            self.answered.add(at)
            send(reply)
        self.scanned = max(self.scanned, len(output) - 16)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--size", default="80x25")
    ap.add_argument("--da1", default="\\x1b[?62;c")
    ap.add_argument("--cell")
    ap.add_argument("--sixel-area")
    ap.add_argument("--kitty", action="store_true")
    ap.add_argument("--mute", action="store_true")
    ap.add_argument("--type", "--press", nargs=2, metavar=("AFTER", "KEYS"), action=Item,
                    dest="items", default=[])
    ap.add_argument("--out")
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("command", nargs="+")
    a = ap.parse_args()
    size = [int(v) for v in a.size.split("x")] + [0, 0]
    replies = [(b"\x1b[c", unescape(a.da1)), (b"\x1b[5n", b"\x1b[0n")]
    if a.cell:
        replies.append((b"\x1b[16t", unescape(a.cell)))
    if a.sixel_area:
        replies.append((b"\x1b[?2;1;0S", unescape(a.sixel_area)))
    if a.kitty:
        replies.append((b"\x1b_Gi=31,", b"\x1b_Gi=31;OK\x1b\\"))
    if a.mute:
        replies = []
    items = [dict(i, pattern=re.compile(os.fsencode(i["after"]), re.DOTALL),
                  bytes=unescape(i["keys"])) for i in a.items]

    child, master = start_on_pty(a.command, size)
    answers = ProbeAnswers(replies)

    def send(data):
        send_to(master, data)

    # Appended to in place, and searched only when it has grown: a run that writes megabytes
    # (a picture for a huge pane) costs the same however slowly this terminal is scheduled.
    output = bytearray()
    mark = 0  # the output since the last keys typed starts here
    searched = -1  # the length of the output when the next item's pattern was last not found
    pressing = False  # a --press item has come: its keys go again each time they are read
    pressed = 0  # the command's count of bytes read when they last went
    peak = 0
    deadline = time.monotonic() + a.timeout
    while child.poll() is None and time.monotonic() < deadline:
        peak = max(peak, peak_memory(child.pid))
        if read_waiting(master, output, 0.02) is None:
            break
        answers.answer(output, send)
        # The next keys, once what they answer has come.
        while items and not pressing and searched < len(output):
            item = items[0]
            if not item["pattern"].search(output, mark):
                searched = len(output)
                break
            if item["press"]:
                pressing = True
                pressed = bytes_read(child.pid) or 0  # counted before the keys can be read
            else:
                items.pop(0)
            send(item["bytes"])
            mark = len(output)
            searched = -1
        # --press: again once the command has read the last ones.
        if pressing:
            now_read = bytes_read(child.pid)
            if now_read is not None and now_read > pressed:
                send(items[0]["bytes"])
                pressed = now_read
    waiting_for = None
    if child.poll() is None:
        if pressing:
            waiting_for = f"the command to end, '{items[0]['keys']}' typed each time it read them"
        elif items:
            waiting_for = f"'{items[0]['after']}' in the output, to type '{items[0]['keys']}'"
        else:
            waiting_for = "the command to end"
        child.kill()
    status = child.wait()
    # What the run wrote last: read until the pty is closed on the command's side, or is quiet.
    drain_until = time.monotonic() + 5
    while time.monotonic() < drain_until and read_waiting(master, output, 0.2):
        pass
    if a.out:
        with open(a.out, "wb") as f:
            f.write(output)
    json.dump({"status": status, "vmhwm_kb": peak, "waiting_for": waiting_for}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
