#!/usr/bin/env python3
"""Checks that `rings --help` and the manual page document exactly the same options, and that
`rings --version` prints the version the manual page names.
Usage: help_matches_man.py RINGS MAN_PAGE
"""

import re
import subprocess
import sys


def help_options(rings):
    text = subprocess.run([rings, "--help"], capture_output=True, text=True, check=True).stdout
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


def main():
    rings, page = sys.argv[1], sys.argv[2]
    in_help, in_man = help_options(rings), man_options(page)
    failed = False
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
