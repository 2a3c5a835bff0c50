#!/usr/bin/env python3
"""Runs the shell examples of README.md as printed and compares what they show.

In each fenced block, a line "$ COMMAND" is run with bash (standard error
joined to standard output, in one scratch folder for the whole README, with
varnock-cli first on the PATH), and the lines after it, up to the next "$ "
line or the block's end, are what it must print.

usage: readme_examples.py README.md PROGRAM-FOLDER
"""
import os
import subprocess
import sys
import tempfile


def examples(readme):
    """(command, expected output) in the order the README shows them."""
    found, block, command, expected = [], False, None, []
    for line in open(readme, encoding="utf-8").read().splitlines():
        if line.startswith("```"):
            if command is not None:
                found.append((command, expected))
            block, command, expected = not block, None, []
        elif block and line.startswith("$ "):
            if command is not None:
                found.append((command, expected))
            command, expected = line[2:], []
        elif block and command is not None:
            expected.append(line)
    return found


def main():
    readme, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    environment = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"], LC_ALL="C.UTF-8")
    failed = 0
    found = examples(readme)
    with tempfile.TemporaryDirectory() as scratch:
        for command, expected in found:
            done = subprocess.run(["bash", "-c", command], cwd=scratch, env=environment,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900)
            shown = done.stdout.decode("utf-8", "replace").splitlines()
            if shown != expected:
                failed += 1
                print(f"FAIL $ {command}\n  expected: {expected}\n  shown:    {shown}")
    print(f"README examples: {len(found)} run, {failed} failed")
    sys.exit(1 if failed or not found else 0)


if __name__ == "__main__":
    main()
