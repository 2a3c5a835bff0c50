#!/usr/bin/env python3
"""varnock-cli.exe --register and --unregister under Wine, in the registry of
the Wine prefix that the environment names (tools/wine-env).

Before: an association that some other program made, which must survive
untouched: .sha256 owned by OtherTool.sha256 with its own open command; a
verb of OtherTool's on .md5 under SystemFileAssociations; an empty
SystemFileAssociations\\.sha1\\shell key. HKEY_CURRENT_USER\\Software\\Classes
is exported, then --register must add its verbs (checked with reg query,
with the program's full path quoted) and change no key or value that was
there; a second --register changes nothing more; --unregister must leave
the export exactly as it was, key by key and value by value. The program
runs from a folder with a space in its name, as under Program Files.

The registered command lines are then run as Explorer runs them: %1 the
full path of a sums file, a file or a folder, in another current folder.

The keys this test makes are removed at its end and at its start (after a
run cut short), and only those.

usage: register_test.py PROGRAM.exe
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile

ENVIRONMENT = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
CLASSES = "HKEY_CURRENT_USER\\Software\\Classes"
OTHER_SHA256 = "OtherTool.sha256"
OTHER_COMMAND = 'C:\\Tools\\other.exe "%1"'
# What the test puts in place as another program's, relative to CLASSES.
OTHERS = [
    (".sha256", OTHER_SHA256),
    (OTHER_SHA256 + "\\shell\\open\\command", OTHER_COMMAND),
    ("SystemFileAssociations\\.md5\\shell\\OtherTool", "Other tool's verb"),
    ("SystemFileAssociations\\.md5\\shell\\OtherTool\\command", OTHER_COMMAND),
    ("SystemFileAssociations\\.sha1\\shell", None),  # empty
]
CHECK = "VarnockCheck"
HASH = "VarnockHash"
HANG = 600
failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append(name)
        print(f"FAIL {name}\n  {detail}")


def wine(*args, cwd=None, launcher="wine"):
    """Status, output and errors of a Windows program. Through files, not
    pipes: the services that a first call starts inherit the handles and
    would hold a pipe open long after the program has ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run([launcher, *args], stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                              env=ENVIRONMENT, cwd=cwd, timeout=HANG)
        out.seek(0)
        err.seek(0)
        return (done.returncode, out.read().decode("utf-8", "replace"),
                err.read().decode("utf-8", "replace"))


def windows_path(path):
    status, out, err = wine("-w", path, launcher="winepath")
    assert status == 0, f"winepath {path}: {err}"
    return out.strip()


def reg(*args):
    status, out, _ = wine("reg", *args)
    return status, out


def exported(scratch):
    """HKCU\\Software\\Classes as {key: {value name: data as written}}."""
    target = os.path.join(scratch, "classes.reg")
    status, out = reg("export", CLASSES, windows_path(target), "/y")
    if status != 0 and not reg("query", CLASSES)[0]:
        raise AssertionError(f"reg export failed: {out}")
    if status != 0:
        return {}  # a new Wine prefix has no Software\Classes for its user
    raw = open(target, "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8")
    keys, key, pending = {}, None, ""
    for line in text.splitlines():
        line = pending + line.strip() if pending else line
        if line.endswith("\\") and key is not None and "=" in line:
            pending = line[:-1]  # hexadecimal data goes on over several lines
            continue
        pending = ""
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1]
            keys[key] = {}
        elif key is not None and "=" in line:
            name, data = split_value(line)
            keys[key][name] = data
    return keys


def split_value(line):
    """'"name"=data' or '@=data' as (name, data); quotes in names are escaped."""
    if line.startswith("@="):
        return "@", line[2:]
    match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
    return match.group(1), match.group(2)


def query_default(key):
    """The default value of a key, as reg query prints it; None when it has none."""
    status, out = reg("query", key, "/ve")
    if status != 0:
        return None
    for line in out.splitlines():
        match = re.match(r"\s+\(Default\)\s+REG_\w+ {4}(.*)$", line)
        if match:
            return None if match.group(1) == "(value not set)" else match.group(1)
    return None


def put_others():
    for path, data in OTHERS:
        # reg add gives a key an empty default value; a key made on the way
        # to another has none.
        key = f"{CLASSES}\\{path}"
        if data is None:
            status, out = reg("add", key + "\\made-on-the-way", "/f")
            reg("delete", key + "\\made-on-the-way", "/f")
        else:
            status, out = reg("add", key, "/ve", "/d", data, "/f")
        assert status == 0, f"reg add {path}: {out}"


def remove_test_keys(program, scratch):
    """This test's keys, and a registration left by a run cut short."""
    wine(program, "--unregister")
    if query_default(f"{CLASSES}\\.sha256") == OTHER_SHA256:
        reg("delete", f"{CLASSES}\\.sha256", "/f")
    reg("delete", f"{CLASSES}\\{OTHER_SHA256}", "/f")
    reg("delete", f"{CLASSES}\\SystemFileAssociations\\.md5\\shell\\OtherTool", "/f")
    keys = exported(scratch)
    # Software\Classes too, which the test's keys make where it is missing.
    for path in ["SystemFileAssociations\\.md5\\shell", "SystemFileAssociations\\.md5",
                 "SystemFileAssociations\\.sha1\\shell", "SystemFileAssociations\\.sha1",
                 "SystemFileAssociations", ""]:
        key = f"{CLASSES}\\{path}".rstrip("\\")
        inside = [k for k in keys if k.lower().startswith(key.lower() + "\\")]
        if key in keys and not keys[key] and not inside:
            reg("delete", key, "/f")
            del keys[key]


def differences(before, after):
    """Keys and values that differ, for a message."""
    lines = []
    for key in sorted(set(before) | set(after)):
        if key not in after:
            lines.append(f"gone: [{key}]")
        elif key not in before:
            lines.append(f"new: [{key}] {after[key]}")
        elif before[key] != after[key]:
            lines.append(f"changed: [{key}] {before[key]} -> {after[key]}")
    return "\n  ".join(lines[:40])


def split_command(command):
    """A command line split as the C runtime splits one (quotes, no escapes here)."""
    return [m.group(1) if m.group(1) is not None else m.group(2)
            for m in re.finditer(r'"([^"]*)"|(\S+)', command)]


def main():
    built = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="varnock-register-")
    try:
        # The program where a user keeps it: a folder with a space in its name.
        folder = os.path.join(scratch, "Var nock")
        os.mkdir(folder)
        program = os.path.join(folder, "varnock-cli.exe")
        shutil.copy(built, program)
        program_windows = windows_path(program)

        remove_test_keys(program, scratch)
        pristine = exported(scratch)
        put_others()
        before = exported(scratch)
        try:
            run_registration(program, program_windows, before, scratch)
        finally:
            remove_test_keys(program, scratch)
        check("the prefix is left as it was found", exported(scratch) == pristine,
              differences(pristine, exported(scratch)))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"register test: {len(failures)} failures")
    sys.exit(1 if failures else 0)


def run_registration(program, program_windows, before, scratch):
    status, out, err = wine(program, "--register")
    match = re.fullmatch(r"Registered 'Check with Varnock' for (\d+) kinds of sums file and "
                         r"'Hash with Varnock' for files and folders \(current user\)\r?\n", out)
    check("--register says what it did, and succeeds", status == 0 and match and not err,
          f"status {status}, out {out!r}, err {err!r}")
    registered = exported(scratch)

    # Nothing that was there is changed: every key keeps exactly its values.
    changed = {k: v for k, v in before.items() if registered.get(k) != v}
    check("--register changes no key or value that was there", not changed,
          differences(before, registered))

    # The verbs and their command lines, through reg query.
    check_line = f'"{program_windows}" hash -c --from-explorer "%1"'
    hash_line = f'"{program_windows}" hash --from-explorer "%1"'
    for extension in [".md5", ".sha1", ".sha256", ".sfv", ".sha256sum", ".crc32"]:
        verb = f"{CLASSES}\\SystemFileAssociations\\{extension}\\shell\\{CHECK}"
        check(f"'Check with Varnock' on {extension}", query_default(verb) == "Check with Varnock",
              query_default(verb))
        check(f"its command line on {extension}", query_default(verb + "\\command") == check_line,
              f"{query_default(verb + chr(92) + 'command')!r} != {check_line!r}")
    for kind in ["*", "Directory"]:
        verb = f"{CLASSES}\\{kind}\\shell\\{HASH}"
        check(f"'Hash with Varnock' on {kind}", query_default(verb) == "Hash with Varnock",
              query_default(verb))
        check(f"its command line on {kind}", query_default(verb + "\\command") == hash_line,
              query_default(verb + "\\command"))
    checked = [k for k in registered if k.endswith(f"\\shell\\{CHECK}")]
    check("one 'Check with Varnock' per kind of sums file named",
          match and len(checked) == int(match.group(1)), f"{len(checked)} verbs")

    # The other program's association stands as it was, and keeps the double-click.
    check(".sha256 still belongs to the other program",
          query_default(f"{CLASSES}\\.sha256") == OTHER_SHA256
          and query_default(f"{CLASSES}\\{OTHER_SHA256}\\shell\\open\\command") == OTHER_COMMAND)
    check("no default verb where another program owns the extension",
          query_default(f"{CLASSES}\\SystemFileAssociations\\.sha256\\shell") is None,
          query_default(f"{CLASSES}\\SystemFileAssociations\\.sha256\\shell"))
    check("a double-click checks where no program owns the extension",
          query_default(f"{CLASSES}\\SystemFileAssociations\\.crc32\\shell") == CHECK)
    check("no default verb on a shell key that was there",
          query_default(f"{CLASSES}\\SystemFileAssociations\\.sha1\\shell") is None)

    status, out, err = wine(program, "--register")
    check("a second --register changes nothing more", status == 0 and exported(scratch) == registered,
          differences(registered, exported(scratch)))

    run_as_explorer(program, scratch)

    status, out, err = wine(program, "--unregister")
    check("--unregister says what it did, and succeeds",
          status == 0 and not err and out.startswith("Removed 'Check with Varnock' from "
                                                     + (match.group(1) if match else "?")),
          f"status {status}, out {out!r}, err {err!r}")
    after = exported(scratch)
    check("--unregister leaves every key and value as before --register", after == before,
          differences(before, after))
    status, out, err = wine(program, "--unregister")
    check("--unregister again: nothing to remove", status == 0 and out.startswith("Nothing to remove"),
          out)


def run_as_explorer(program, scratch):
    """The registered command lines, run as Explorer runs them."""
    files = os.path.join(scratch, "release")
    os.mkdir(files)
    contents = {"a.txt": b"abc", "b.bin": bytes(range(256)) * 40}
    for name, data in contents.items():
        open(os.path.join(files, name), "wb").write(data)
    sums = os.path.join(files, "release.sha256")
    open(sums, "w").write("".join(f"{hashlib.sha256(d).hexdigest()}  {n}\n" for n, d in contents.items()))
    elsewhere = os.path.join(scratch, "elsewhere")
    os.mkdir(elsewhere)

    def explorer(verb_key, target):
        command = query_default(verb_key + "\\command").replace("%1", windows_path(target))
        return wine(*split_command(command), cwd=elsewhere)

    status, out, err = explorer(f"{CLASSES}\\SystemFileAssociations\\.sha256\\shell\\{CHECK}", sums)
    check("'Check with Varnock' reads the names beside the sums file",
          status == 0 and all(f"{n}: OK" in out for n in contents), f"status {status}\n{out}{err}")
    status, out, err = explorer(f"{CLASSES}\\*\\shell\\{HASH}", os.path.join(files, "a.txt"))
    check("'Hash with Varnock' on a file: its SHA-256",
          status == 0 and hashlib.sha256(b"abc").hexdigest() in out, f"status {status}\n{out}{err}")
    status, out, err = explorer(f"{CLASSES}\\Directory\\shell\\{HASH}", files)
    check("'Hash with Varnock' on a folder: each file's, as -r",
          status == 0 and all(hashlib.sha256(d).hexdigest() in out for d in contents.values()),
          f"status {status}\n{out}{err}")


if __name__ == "__main__":
    main()
