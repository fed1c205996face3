#!/usr/bin/env python3
"""Runs a command as a job-control shell runs a foreground job: in a process group of its own
that holds the terminal, so that SIGTSTP stops it. (A script's commands share the group of the
session's leader, whose parent is outside the session: the group is orphaned, and the kernel
drops the stop signals of an orphaned group.) The terminal comes back to this group once the
command has ended. Exits with the command's status, 128 + N after signal N, as the shell does.

Usage: foreground.py COMMAND [ARGUMENT...]
"""
import os
import signal
import sys


def run_in_foreground(terminal, argv):
    """The child: a group of its own, given the terminal, the signals as a shell leaves them."""
    os.setpgid(0, 0)
    os.tcsetpgrp(terminal, os.getpgrp())
    os.close(terminal)
    # Python ignores these; a shell's command starts with every signal at its default.
    for number in (signal.SIGPIPE, signal.SIGXFSZ, signal.SIGTTOU):
        signal.signal(number, signal.SIG_DFL)
    os.execvp(argv[0], argv)


def main():
    terminal = os.open("/dev/tty", os.O_RDWR)
    # Taking the terminal back from the background is allowed once SIGTTOU is ignored.
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    ours = os.getpgrp()
    child = os.fork()
    if child == 0:
        run_in_foreground(terminal, sys.argv[1:])
    _, status = os.waitpid(child, 0)  # a stop is not an end: no WUNTRACED
    os.tcsetpgrp(terminal, ours)
    code = os.waitstatus_to_exitcode(status)
    sys.exit(128 - code if code < 0 else code)


if __name__ == "__main__":
    main()
