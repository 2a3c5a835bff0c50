#!/usr/bin/env python3
"""hash -c of sums files in the forms that other tools, download pages and
Windows write, from the outside.

Each sums file is made now, by the tool that writes it where there is one
(sha512sum, b2sum, b3sum, openssl, rhash, gpg), or as the page or editor
leaves it. Each is checked once as it is (every line OK, nothing on standard
error with --strict, status 0), and once after one byte of one of the files
it lists was changed (that file FAILED, status 1). Then --expect, and what
coreutils' md5sum -c makes of md5 -r's form, beside ours.

usage: sums_forms_test.py [--wine [--host HOST_PROGRAM]] PROGRAM
  --wine   PROGRAM is varnock-cli.exe, run under Wine (its environment set):
           only the forms that Windows writes, --expect and SFV
  --host   the Linux varnock-cli, to check SFV files between the two systems

A case whose tool is missing is skipped with the reason, and the exit status
is then 77 (CTest's "skipped") if nothing failed; with CI=true a skip fails
instead. Reasons are also added to the file VARNOCK_SKIPS names, if set.
Timeouts only catch a hang.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

ARGS = sys.argv[1:]
WINE = "--wine" in ARGS
HOST_PROGRAM = os.path.abspath(ARGS[ARGS.index("--host") + 1]) if "--host" in ARGS else None
HANG = 900
PROGRAM = (["wine"] if WINE else []) + [os.path.abspath(ARGS[-1])]
PLATFORM = "wine" if WINE else "host"
# Wine turns the UTF-8 command line into wide characters by the locale.
ENVIRONMENT = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
failures = []
skipped = []
checked = 0


def run(args, cwd=None, program=None):
    done = subprocess.run((program or PROGRAM) + args, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=HANG,
                          env=ENVIRONMENT, cwd=cwd)
    return done.returncode, done.stdout, done.stderr


def tool(*command, cwd=None, env=None):
    """What another tool writes on standard output; it must succeed."""
    return subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=HANG, cwd=cwd, env=env,
                          check=True).stdout


def check(name, condition, detail=""):
    global checked
    checked += 1
    if not condition:
        failures.append(name)
        print(f"FAIL {name}\n  {detail}")


def skip(name, reason):
    skipped.append(f"{name}: {reason}")
    print(f"skip {name}: {reason}")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


# ---- The files that the sums are of -------------------------------------------

LONG_NAME = "a file name longer than gpg --print-md puts before a digest.bin"
DATA = {
    "one.bin": bytes(range(256)) * 3,
    "two words.bin": b"the second file\n" * 100,
    "café.bin": "non-ASCII names".encode(),
    "-dash.bin": b"a name that starts with a dash",
    LONG_NAME: b"long",
    # Hexadecimal digits and a space, as md5 -r's form starts.
    "cafe menu.bin": b"soup",
}
NAMES = ["one.bin", "two words.bin"]
TAMPERED = "one.bin"


class Tampered:
    """One byte of a file changed for the time of a with block."""

    def __init__(self, path):
        self.path = path

    def __enter__(self):
        with open(self.path, "r+b") as f:
            self.byte = f.read(1)
            f.seek(0)
            f.write(bytes([self.byte[0] ^ 0x5A]))

    def __exit__(self, *failure):
        with open(self.path, "r+b") as f:
            f.write(self.byte)


def check_list(label, sums, listed, args=(), cwd=None, err=b"", tampered=TAMPERED):
    """hash -c --strict of sums: 'NAME: OK' for each name listed, in order,
    and err (the whole of standard error); then, with one byte of tampered
    changed, 'FAILED' for it and OK for the others, status 1."""
    args = ["hash", "-c", "--strict", *args, sums]
    got = run(args, cwd=cwd)
    expected = (0, "".join(f"{name}: OK\n" for name in listed).encode(), err)
    check(f"{label}: every line OK", got == expected, f"{got!r}\n  expected {expected!r}")

    with Tampered(os.path.join(cwd or ".", tampered)):
        status, out, err_out = run(args, cwd=cwd)
    lines = out.decode("utf-8", "replace").splitlines()
    count = listed.count(tampered)
    good = status == 1 and len(lines) == len(listed) and all(
        line.startswith(f"{name}: FAILED") and "open or read" not in line if name == tampered
        else line == f"{name}: OK" for name, line in zip(listed, lines))
    summary = f"{count} computed checksum{'s' if count > 1 else ''} did NOT match".encode()
    check(f"{label}: {tampered} changed", good and summary in err_out,
          f"{status} {out!r} {err_out!r}")


# ---- Sums that the tools write -----------------------------------------------

def tool_sums(folder):
    """Each form written by its tool, checked under the names it is usually
    saved as. Untagged lines name no algorithm: one usual for their length
    is taken (128 digits sha512, 96 sha384, 56 sha224, 64 sha256), unless
    the sums file's name or -a says another. So b2sum's 128 digits need
    B2SUMS, b2sums.txt or -a blake2b, its -l 256 lines B2SUMS or
    -a blake2b-256, and b3sum's 64 digits B3SUMS, b3sums.txt, x.b3 or
    -a blake3; tagged lines need nothing."""
    table = [   # the tool's command line, the sums file's name, the -a it needs
        (["sha512sum"], "list", []),
        (["sha512sum"], "SHA512SUMS", []),
        (["sha512sum", "--tag"], "list", []),
        (["sha512sum", "-b"], "sha512sums.txt", []),
        (["sha384sum"], "list", []),
        (["sha224sum"], "list", []),
        (["b2sum"], "B2SUMS", []),
        (["b2sum"], "b2sums.txt", []),
        (["b2sum"], "list", ["-a", "blake2b"]),
        (["b2sum", "-l", "256"], "B2SUMS", []),
        (["b2sum", "-l", "256"], "list", ["-a", "blake2b-256"]),
        (["b2sum", "--tag"], "list", []),
        (["b2sum", "--tag", "-l", "256"], "list", []),   # BLAKE2b-256 (NAME) = ...
        (["b3sum"], "B3SUMS", []),
        (["b3sum"], "b3sums.txt", []),
        (["b3sum"], "release.b3", []),
        (["b3sum"], "list", ["-a", "blake3"]),
        (["openssl", "dgst", "-sha512"], "list", []),
        (["openssl", "dgst", "-sha3-256"], "list", []),
        (["openssl", "dgst", "-blake2b512"], "list", []),
        (["openssl", "dgst", "-r", "-sha512"], "list", []),
        (["rhash", "--bsd", "--sha512"], "list", []),
        (["rhash", "--bsd", "--sha3-256"], "list", []),
    ]
    if b"--tag" in tool("b3sum", "--help"):
        table.append((["b3sum", "--tag"], "list", []))
    else:
        print("note: this b3sum has no --tag, so its tagged lines are not checked")
    for command, name, algorithm in table:
        write(name, tool(*command, *NAMES))
        check_list(f"{' '.join(command)} as {name} {' '.join(algorithm)}".rstrip(), name, NAMES,
                   algorithm)
        os.remove(name)

    # Without the name or -a, the length chooses another algorithm, and says so.
    for command, usual in [(["b2sum"], "sha512"), (["b3sum"], "sha256")]:
        write("list", tool(*command, *NAMES))
        status, out, err = run(["hash", "-c", "list"])
        lines = out.decode().splitlines()
        check(f"{command[0]} as list: {usual} by length, the others named",
              status == 1 and len(lines) == len(NAMES) and all(
                  line.startswith(f"{name}: FAILED as {usual} (-a can name ")
                  for name, line in zip(NAMES, lines)),
              f"{status} {out!r} {err!r}")


# ---- Sums files made here ------------------------------------------------------

def clear_signed(folder):
    """Sums in a clear-signed message, signed now by a key made for the
    test: the signed lines are read (one dash-escaped by gpg), the armour
    skipped, and one line says the signature was not verified."""
    if not shutil.which("gpg"):
        skip("clear-signed sums files and gpg --print-md", "gpg is not installed")
        return
    home = tempfile.mkdtemp(dir=folder)
    env = dict(os.environ, GNUPGHOME=home)

    def gpg(*args):
        return tool("gpg", "--batch", "--quiet", "--passphrase", "", "--pinentry-mode",
                    "loopback", *args, cwd=folder, env=env)

    try:
        gpg("--quick-gen-key", "Varnock Test <test@example.invalid>", "default", "default",
            "never")
        # Coreutils' BSD lines; gpg --print-md's, whose first line is
        # "-dash.bin: ...", which gpg writes as "- -dash.bin: ...".
        write("SHA256SUMS", tool("sha256sum", "--tag", *NAMES))
        write("PRINTED", gpg("--print-md", "SHA256", "-dash.bin", *NAMES))
        for unsigned, listed in [("SHA256SUMS", NAMES), ("PRINTED", ["-dash.bin", *NAMES])]:
            signed = unsigned + ".asc"
            gpg("--clearsign", "--output", signed, unsigned)
            with open(signed, "rb") as f:
                text = f.read()
            check(f"clear-signed {unsigned}: as gpg writes it",
                  text.startswith(b"-----BEGIN PGP SIGNED MESSAGE-----\n")
                  and (unsigned != "PRINTED" or b"\n- -dash.bin: " in text), text[:300])
            note = f"varnock-cli: {signed}: a clear-signed file, whose signature was not " \
                   f"verified (gpg --verify {signed} verifies it)\n".encode()
            check_list(f"clear-signed {unsigned}", signed, listed, err=note)
            status, out, err = run(["hash", "-c", "--status", signed])
            check(f"clear-signed {unsigned}: --status says nothing", (status, out, err) ==
                  (0, b"", b""), f"{status} {out!r} {err!r}")

        # A line added after the signature was never signed, though gpg
        # --verify, which the note sends the reader to, still finds the
        # signature good: it is not checked, and it fails --strict.
        with open("SHA256SUMS.asc", "ab") as f:
            f.write(tool("sha256sum", "cafe menu.bin"))
        gpg("--verify", "SHA256SUMS.asc")
        status, out, err = run(["hash", "-c", "--strict", "-w", "SHA256SUMS.asc"])
        check("clear-signed: a line after the signature is not checked",
              status == 1 and out == "".join(f"{n}: OK\n" for n in NAMES).encode()
              and b"1 line is improperly formatted" in err, f"{status} {out!r} {err!r}")

        # gpg --print-md as it is: a long name puts the digest on the line
        # below; a name that starts with hexadecimal digits and a space is no
        # md5 -r line; MD5's and SHA-1's groups have a double space inside.
        for algorithm, listed in [("SHA512", ["one.bin", LONG_NAME]),
                                  ("SHA512", ["cafe menu.bin", "one.bin"]),
                                  ("MD5", ["one.bin", LONG_NAME]), ("SHA1", ["one.bin"])]:
            write("PRINTED", gpg("--print-md", algorithm, *listed))
            check_list(f"gpg --print-md {algorithm} of {listed}", "PRINTED", listed)
        check("gpg --print-md: the long name's digest on the next line",
              gpg("--print-md", "SHA512", LONG_NAME).startswith(f"{LONG_NAME}: \n".encode()))
    finally:
        subprocess.run(["gpgconf", "--kill", "all"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=HANG)


def digest_only(folder):
    """A file of nothing but a digest stands for the file of its name
    without the extension, beside it, from any folder."""
    os.mkdir("k")
    write(os.path.join("k", "kubectl"), b"\x7fELF kubectl")
    digest = hashlib.sha256(b"\x7fELF kubectl").hexdigest().upper()
    write(os.path.join("k", "kubectl.sha256"), digest + "\n")
    check_list("kubectl.sha256 beside kubectl", "kubectl.sha256", ["kubectl"],
               cwd=os.path.join(folder, "k"), tampered="kubectl")
    check_list("k/kubectl.sha256 from the folder above", "k/kubectl.sha256", ["k/kubectl"],
               tampered="k/kubectl")


def coreutils_lines(folder):
    """Lines that coreutils reads, some that it does not write."""
    sha = hashlib.sha256(DATA["one.bin"]).hexdigest()
    write("list", f"{sha}\t*one.bin\nSHA256 (one.bin)={sha}\nSHA256(one.bin)={sha}\n")
    check_list("a tab and a binary mark; '=' without blanks, with '(' after the tag or not",
               "list", ["one.bin"] * 3)

    # The name says sha512: a line of another length is improper, counted,
    # named by -w, and fails --strict; the others are checked.
    write("SHA512SUMS", tool("sha512sum", "one.bin") + f"{sha}  one.bin\n".encode() +
          tool("sha512sum", "two words.bin"))
    got = run(["hash", "-c", "-w", "SHA512SUMS"])
    check("SHA512SUMS holding a 64-digit line: improper, the others checked", got == (
        0, b"one.bin: OK\ntwo words.bin: OK\n",
        b"varnock-cli: SHA512SUMS: 2: improperly formatted checksum line (the file's name says "
        b"sha512, whose digests have 128 digits, not 64)\n"
        b"varnock-cli: WARNING: 1 line is improperly formatted\n"), got)
    status, out, err = run(["hash", "-c", "--strict", "SHA512SUMS"])
    check("SHA512SUMS holding a 64-digit line: --strict fails", status == 1, f"{status} {err!r}")


def md5_reversed(folder):
    """md5 -r's 'DIGEST NAME' (one blank) or coreutils' 'DIGEST  NAME', as
    the first untagged line decides, beside md5sum -c on the same lists:
    the same reports and the same improper lines."""
    files = {"a.txt": b"abc", " lead.txt": b"a leading space", "*star.txt": b"a leading star"}
    for name, data in files.items():
        write(name, data)
    md5 = {name: hashlib.md5(data).hexdigest() for name, data in files.items()}
    wrong = hashlib.md5(b"other").hexdigest()
    lists = {
        "REVERSED": [   # the first line is md5 -r's
            f"{md5['a.txt']} a.txt",
            f"{md5[' lead.txt']}  lead.txt",       # the name ' lead.txt'
            f"{md5['*star.txt']} *star.txt",       # the name '*star.txt'
            f"{md5['a.txt']}\ta.txt",
            f"{md5['a.txt']} missing.txt",
            f"{wrong} a.txt",
            f"{md5['a.txt']}  a.txt",              # the name ' a.txt', missing
            "nonsense",
        ],
        "COREUTILS": [   # the first line is coreutils'
            f"{md5['a.txt']}  a.txt",
            f"{md5['a.txt']} a.txt",               # md5 -r's: improper here
            f"{md5[' lead.txt']}   lead.txt",      # text mode, then ' lead.txt'
            f"{md5['*star.txt']} *star.txt",       # binary mode, then 'star.txt'
            f"{md5['a.txt']}\t*a.txt",
            f"{wrong}  a.txt",
        ],
    }
    for name, lines in lists.items():
        write(name, "\n".join(lines) + "\n")
        ours = run(["hash", "-c", "-w", "-a", "md5", name])
        theirs = subprocess.run(["md5sum", "-c", "-w", name], stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=HANG, env=ENVIRONMENT)
        # Its messages in our words: the program's name, and no "MD5" in
        # "improperly formatted MD5 checksum line".
        said = theirs.stderr.replace(b"md5sum: ", b"varnock-cli: ").replace(b" MD5 ", b" ")
        check(f"md5 -r's form, {name}: what md5sum -c says", ours == (
            theirs.returncode, theirs.stdout, said) and b"improperly" in said,
            f"ours {ours!r}\n  md5sum {theirs.returncode} {theirs.stdout!r} {said!r}")


def encodings(folder):
    """Lists as Windows editors and shells save them: UTF-8 with a
    byte-order mark (Notepad), UTF-16LE with one and CR LF (PowerShell 5's
    '>'), UTF-16BE with one; a non-ASCII name in each."""
    listed = ["one.bin", "café.bin"]
    text = "".join(f"{hashlib.sha256(DATA[name]).hexdigest()}  {name}\r\n" for name in listed)
    for name, data in [("notepad.txt", b"\xef\xbb\xbf" + text.replace("\r\n", "\n").encode()),
                       ("powershell.txt", ("\ufeff" + text).encode("utf-16-le")),
                       ("utf16be.txt", ("\ufeff" + text).encode("utf-16-be"))]:
        write(name, data)
        check_list(f"a list in {name}", name, listed)


def sfv(folder):
    """SFV files: written by hand with ';' comments, by name or --sfv; and
    written by hash --sfv (on both systems, where there are two), read back
    by hash -c and by cksfv."""
    crc = {name: f"{zlib.crc32(DATA[name]):08X}" for name in NAMES}
    write("by hand.sfv", "; made by hand\n;\n" + "".join(f"{n} {crc[n]}\n" for n in NAMES) +
          "; the end\n")
    check_list("an SFV file by hand", "by hand.sfv", NAMES)
    shutil.copy("by hand.sfv", "list")
    check_list("an SFV file by hand, -c --sfv", "list", NAMES, ["--sfv"])

    status, out, err = run(["hash", "--sfv", *NAMES])
    check("hash --sfv: a comment, then NAME CRC32", status == 0 and not err and
          out.split(b"\n", 1)[1] == "".join(f"{n} {crc[n]}\n" for n in NAMES).encode()
          and out.startswith(b";"), f"{status} {out!r} {err!r}")
    write("written.sfv", out)
    check_list("an SFV file by hash --sfv", "written.sfv", NAMES)
    if HOST_PROGRAM:
        host = [HOST_PROGRAM]
        write("linux.sfv", run(["hash", "--sfv", *NAMES], program=host)[1])
        check_list("an SFV file by hash --sfv on Linux", "linux.sfv", NAMES)
        got = run(["hash", "-c", "--strict", "written.sfv"], program=host)
        check("an SFV file by hash --sfv under Windows, checked on Linux",
              got == (0, "".join(f"{n}: OK\n" for n in NAMES).encode(), b""), got)
    if WINE:
        return
    if shutil.which("cksfv"):
        done = subprocess.run(["cksfv", "-q", "-f", "written.sfv"], capture_output=True,
                              timeout=HANG)
        check("cksfv -f of what hash --sfv wrote", done.returncode == 0, done)
        with Tampered(TAMPERED):
            done = subprocess.run(["cksfv", "-q", "-f", "written.sfv"], capture_output=True,
                                  timeout=HANG)
        check("cksfv -f of what hash --sfv wrote, one.bin changed", done.returncode != 0, done)
    else:
        print("note: cksfv is not installed, so it does not check what hash --sfv wrote")


def expect(folder):
    """--expect DIGEST FILE: the digest as a page shows it."""
    sha256 = hashlib.sha256(DATA["one.bin"]).hexdigest()
    sha512 = hashlib.sha512(DATA["one.bin"]).hexdigest()
    groups = " ".join(sha256[i:i + 8] for i in range(0, 64, 8)).upper()
    pairs = ":".join(sha256[i:i + 2] for i in range(0, 64, 2))
    ok, failed = b"one.bin: OK\n", b"one.bin: FAILED"
    table = [   # name, DIGEST (or several words), standard output (its start), status
        ("a plain digest", [sha256], ok, 0),
        ("upper case", [sha256.upper()], ok, 0),
        ("groups with spaces", [groups], ok, 0),
        ("groups with colons", [pairs], ok, 0),
        ("sha256: in front", ["sha256:" + sha256], ok, 0),
        ("SHA512: in front", ["SHA512:" + sha512.upper()], ok, 0),
        ("a wrong digest", [sha256[:-1] + ("1" if sha256[-1] == "0" else "0")], failed, 1),
        ("the SHA-512 digest said to be sha256", ["sha256:" + sha512], b"", 2),
        ("a length no usual algorithm has", [sha256[:30]], b"", 2),
        ("two FILEs", [sha256, "two words.bin"], b"", 2),
    ]
    for name, words, out, status in table:
        got_status, got_out, err = run(["hash", "--expect", *words, "one.bin"])
        usage = status == 2
        good = got_status == status and got_out.startswith(out) and (
            (not got_out and b"Try 'varnock-cli --help'" in err) if usage else
            (got_out.count(b"\n") == 1 and (status == 0) == (not err)))
        check(f"--expect: {name}", good, f"{got_status} {got_out!r} {err!r}")
    with Tampered(TAMPERED):
        got = run(["hash", "--expect", sha256, "one.bin"])
    check("--expect: one.bin changed", got[0] == 1 and got[1].startswith(failed), got)


def main():
    with tempfile.TemporaryDirectory() as folder:
        tests = [encodings, sfv, expect] if WINE else \
            [tool_sums, clear_signed, digest_only, coreutils_lines, md5_reversed, encodings, sfv,
             expect]
        for test in tests:
            own = tempfile.mkdtemp(dir=folder)
            for name, data in DATA.items():
                write(os.path.join(own, name), data)
            os.chdir(own)
            test(own)
        os.chdir("/")
    print(f"sums forms ({PLATFORM}): {checked} checks, {len(failures)} failed, "
          f"{len(skipped)} skipped")
    if failures:
        sys.exit(1)
    if skipped:
        if os.environ.get("VARNOCK_SKIPS"):
            with open(os.environ["VARNOCK_SKIPS"], "a") as f:
                f.writelines(f"sums forms: {reason}\n" for reason in skipped)
        if os.environ.get("CI") == "true":
            print("sums forms: a case was skipped, which fails with CI=true")
            sys.exit(1)
        sys.exit(77)


if __name__ == "__main__":
    main()
