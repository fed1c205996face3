#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over our sources in one configured build tree
(its compile database); any finding fails, shown as clang-tidy gives it.

A file whose analysis passed is remembered under ~/.cache/rings/tidy (or $RINGS_TIDY_CACHE) by a
key of everything the result depends on: clang-tidy's version, .clang-tidy, the compile command
and the file with every header it includes, as the preprocessor gives it. A later run, in this
tree or a fresh clone, skips it until one of them changes.

Usage: tools/tidy.py BUILD_DIR [JOBS]"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Our folders, not the generated font tables.
OURS = re.compile(r"^%s/(app|bench|console|frontends|graphics|numeric|platform|program|runtime|"
                  r"test_support|tests|tools)/" % re.escape(str(ROOT)))
# The optimised trees pass GCC's link-time optimisation flags, which clang does not know.
EXTRA = ["-extra-arg=-Wno-ignored-optimization-argument"]


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def key(entry, settings):
    """The hash of what the file's analysis depends on, or None when it cannot be preprocessed."""
    args = arguments(entry)
    out = args.index("-o")
    preprocess = args[:out] + args[out + 2:]
    preprocess[preprocess.index("-c")] = "-E"
    done = subprocess.run(preprocess, cwd=entry["directory"], capture_output=True)
    if done.returncode != 0:
        return None
    digest = hashlib.sha256(settings)
    # Paths inside the tree, relative to it, so that a fresh clone elsewhere shares the key.
    for text in [" ".join(args[:out] + args[out + 2:]).encode(), done.stdout]:
        digest.update(text.replace(str(ROOT).encode(), b"."))
    return digest.hexdigest()


def analyse(entry, build, settings, cache):
    name = key(entry, settings)
    if name and (cache / name).exists():
        return entry["file"], True, ""
    done = subprocess.run(["clang-tidy", "-quiet", "-p", str(build), *EXTRA, entry["file"]],
                          capture_output=True, text=True)
    passed = done.returncode == 0
    if passed and name:
        (cache / name).touch()
    return entry["file"], False, "" if passed else done.stdout + done.stderr


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: tools/tidy.py BUILD_DIR [JOBS]")
    build = pathlib.Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) == 3 else os.cpu_count()
    database = build / "compile_commands.json"
    if not database.is_file():
        print(f"tidy: {database} not found: configure {sys.argv[1]} first", file=sys.stderr)
        sys.exit(2)
    entries = [e for e in json.loads(database.read_text()) if OURS.match(e["file"])]
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout
    settings = version + (ROOT / ".clang-tidy").read_bytes()
    cache = pathlib.Path(os.environ.get("RINGS_TIDY_CACHE",
                                        pathlib.Path.home() / ".cache/rings/tidy"))
    cache.mkdir(parents=True, exist_ok=True)
    failed, remembered = [], 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for file, skipped, report in pool.map(
                lambda e: analyse(e, build, settings, cache), entries):
            remembered += skipped
            if report:
                print(report, end="")
                failed.append(file)
    if failed:
        print(f"tidy: findings in {len(failed)} of {len(entries)} files", file=sys.stderr)
        sys.exit(1)
    print(f"tidy: {len(entries)} files clean ({remembered} of them unchanged since a clean run)")


if __name__ == "__main__":
    main()
