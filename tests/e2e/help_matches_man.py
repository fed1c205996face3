#!/usr/bin/env python3
"""Checks that `rings --help` and the manual page document exactly the same options and exit
statuses, that the help fits 80 columns, says how to stop a run and points to the manual page,
and that `rings --version` prints the version the manual page names.
Usage: help_matches_man.py RINGS MAN_PAGE
"""

import re
import subprocess
import sys


def help_text(rings):
    return subprocess.run([rings, "--help"], capture_output=True, text=True, check=True).stdout


def help_options(text):
    # Option lines start with the names, "-h,--help" or "--name", before the value's form.
    return {name for line in text.splitlines()
            for name in re.findall(r"--?[a-z][a-z-]*", re.match(r"\s*(\S*)", line).group(1))
            if line.startswith("  -")}


def man_options(page):
    lines = open(page, encoding="utf-8").read().splitlines()
    names = set()
    # Each option is a tagged paragraph whose tag line starts with its names in bold.
    for tag, line in zip(lines, lines[1:]):
        if tag == ".TP" and re.match(r"\.B[IR]? \\-", line):
            first = re.sub(r'"[^"]*"', ' ', line)
            names |= {n.replace("\\-", "-") for n in re.findall(r"(?:\\-)+[a-z][a-z\\-]*", first)}
    return names


def help_statuses(text):
    # One paragraph, wrapped: "Exit status: 0 done, 1 ..., 255 ...", up to the pointer to the
    # manual.
    found = re.search(r"^Exit status:.*?(?=^The whole manual)", text, re.M | re.S)
    paragraph = found.group(0).replace("\n", " ") if found else ""
    return set(re.findall(r"(?:^Exit status:|,) (\d+) ", paragraph + " "))


def man_statuses(page):
    lines = open(page, encoding="utf-8").read().split(".SH")
    section = next(part for part in lines if part.startswith(' "EXIT STATUS"'))
    return set(re.findall(r"^\.B (\d+)$", section, re.M))


def help_layout_faults(text):
    faults = [f"help line wider than 80 columns: {line!r}"
              for line in text.splitlines() if len(line) > 80]
    if "man rings" not in text:
        faults.append("the help does not point to man rings")
    if not re.search(r"^To stop a run, ", text, re.M):
        faults.append("the help does not say how to stop a run")
    return faults


def main():
    rings, page = sys.argv[1], sys.argv[2]
    text = help_text(rings)
    in_help, in_man = help_options(text), man_options(page)
    failed = False
    for fault in help_layout_faults(text):
        print(f"FAIL: {fault}", file=sys.stderr)
        failed = True
    statuses_help, statuses_man = help_statuses(text), man_statuses(page)
    if not statuses_help or statuses_help != statuses_man:
        print(f"FAIL: exit statuses {sorted(statuses_help)} in --help, {sorted(statuses_man)} in "
              "the manual page", file=sys.stderr)
        failed = True
    for name in sorted(in_help - in_man):
        print(f"FAIL: {name} is in --help but not in the manual page", file=sys.stderr)
        failed = True
    for name in sorted(in_man - in_help):
        print(f"FAIL: {name} is in the manual page but not in --help", file=sys.stderr)
        failed = True
    version = subprocess.run([rings, "--version"], capture_output=True, text=True).stdout.strip()
    th = next(line for line in open(page, encoding="utf-8") if line.startswith(".TH"))
    if f'"{version}"' not in th:
        print(f"FAIL: --version says {version!r}, the manual page {th.strip()!r}", file=sys.stderr)
        failed = True
    print(f"{len(in_help)} options in --help, {len(in_man)} in the manual page")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
