#!/usr/bin/env python3
"""varnock-cli from the outside, as a script runs it.

First one table of cases: arguments and standard input in; standard output,
whether standard error says something, and the exit status out. Then whole
files and streams hashed by `hash`, against Python's hashlib and zlib, crcmod,
OpenSSL's MD4 and published vectors, and `hash -c` round trips.

usage: cli_test.py [--wine [--host HOST_PROGRAM]] [--sanitized] PROGRAM
  --wine       PROGRAM is varnock-cli.exe, run under Wine (its environment set)
  --host       the Linux varnock-cli, to check sums between the two systems
  --sanitized  PROGRAM is built with a sanitizer (ThreadSanitizer): inputs
               sized for its pace, and no memory bounds checked

Timeouts only catch a hang: a slow but correct run on a loaded machine, or
under a sanitizer, stays well within them.
"""
import dataclasses
import hashlib
import os
import pty
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

import crcmod.predefined

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "oracle"))
from libcrypto_md4 import md4  # noqa: E402

ARGS = sys.argv[1:]
WINE = "--wine" in ARGS
HOST_PROGRAM = ARGS[ARGS.index("--host") + 1] if "--host" in ARGS else None
SANITIZED = "--sanitized" in ARGS
# Long enough that only a hang reaches it.
HANG = 900
PROGRAM = (["wine"] if WINE else []) + [os.path.abspath(ARGS[-1])]
PLATFORM = "wine" if WINE else "host"
# Wine turns the UTF-8 command line into wide characters by the locale.
ENVIRONMENT = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
failures = []


def run(args, stdin=b"", stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=HANG, cwd=None):
    """Runs the program; stdin is bytes, or a file object or descriptor."""
    with tempfile.TemporaryFile() as source:
        if isinstance(stdin, bytes):
            source.write(stdin)
            source.seek(0)
            stdin = source
        done = subprocess.run(PROGRAM + args, stdin=stdin, stdout=stdout, stderr=stderr,
                              timeout=timeout, env=ENVIRONMENT, cwd=cwd)
    return done.returncode, done.stdout or b"", done.stderr or b""


def read_terminal(controller, wait):
    """What a pseudo-terminal's controller side has to read, until nothing
    more comes for wait seconds or the other side is closed."""
    shown = b""
    while select.select([controller], [], [], wait)[0]:
        try:
            piece = os.read(controller, 4096)
        except OSError:
            break
        if not piece:
            break
        shown += piece
    return shown


def check(name, condition, detail=""):
    if not condition:
        failures.append(name)
        print(f"FAIL {name}\n  {detail}")


# ---- Outside answers --------------------------------------------------------

CRC16 = crcmod.predefined.mkCrcFun("crc-16")          # CRC-16/ARC
CRC32B = crcmod.predefined.mkCrcFun("crc-32-bzip2")   # CRC-32/BZIP2


ORACLES = {
    "md4": md4,
    "md5": lambda d: hashlib.md5(d).hexdigest(),
    "sha1": lambda d: hashlib.sha1(d).hexdigest(),
    "sha256": lambda d: hashlib.sha256(d).hexdigest(),
    "ripemd160": lambda d: hashlib.new("ripemd160", d).hexdigest(),
    "crc16": lambda d: f"{CRC16(d):04X}",
    "crc32": lambda d: f"{zlib.crc32(d):08X}",
    "crc32b": lambda d: f"{CRC32B(d):08X}",
    "blake2b": lambda d: hashlib.blake2b(d).hexdigest(),
    "blake2s": lambda d: hashlib.blake2s(d).hexdigest(),
    "blake3": lambda d: subprocess.run(["b3sum", "--no-names"], input=d, capture_output=True,
                                       check=True).stdout.decode().strip(),
}
# SHA-2's other digests and SHA-3's, by our name and hashlib's.
for _name, _own in [("sha224", "sha224"), ("sha384", "sha384"), ("sha512", "sha512"),
                    ("sha512-224", "sha512_224"), ("sha512-256", "sha512_256"),
                    ("sha3-224", "sha3_224"), ("sha3-256", "sha3_256"), ("sha3-384", "sha3_384"),
                    ("sha3-512", "sha3_512")]:
    ORACLES[_name] = lambda d, own=_own: hashlib.new(own, d).hexdigest()
# The tags --tag writes where they are not the name in upper case.
TAGS = {"sha512-224": "SHA512t224", "sha512-256": "SHA512t256"}

# Where no library has the algorithm: the designers' and the standards' vectors.
PUBLISHED = [
    ("md2", b"message digest", "ab4f496bfb2a530b219ff33031fe06b0"),
    ("md2", b"", "8350e5a3e24c153df2275c9f80692773"),
    ("sha0", b"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "d2516ee1acfa5baf33dfc1c471e438449ef134c8"),
    ("sha0", b"a" * 1000000, "3232affa48628a26653b5aaa44541fd90d690603"),
    ("ripemd128", b"message digest", "9e327b3d6e523062afc1132d7df9d1b8"),
    ("ripemd128", b"", "cdf26213a150dc3ecb610f18f6b38b46"),
    ("ripemd256", b"message digest",
     "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e"),
    ("ripemd256", b"", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"),
    # b2sum -l 256 of "abc", by the name its --tag writes.
    ("BLAKE2b-256", b"abc", "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319"),
]

# Every algorithm that hash offers, in the order of hash --list.
ALGORITHMS = ["md2", "md4", "md5", "sha0", "sha1", "sha256", "ripemd128", "ripemd160",
              "ripemd256", "crc16", "crc32", "crc32b", "sha224", "sha384", "sha512", "sha512-224",
              "sha512-256", "sha3-224", "sha3-256", "sha3-384", "sha3-512", "blake2b", "blake2s",
              "blake3"]


# ---- One text ---------------------------------------------------------------

@dataclasses.dataclass
class Case:
    name: str
    args: list
    stdin: object = b""        # bytes, or "dir" (a directory) or "zero" (/dev/zero)
    out: object = b""          # bytes, None for anything, or a function of the bytes
    err: object = False        # standard error says something; or bytes it holds
    status: int = 0
    full: bool = False         # standard output is /dev/full
    only: str = ""             # "host" or "wine": run only there


A = lambda n: "a" * n  # noqa: E731
SHA_ABC = hashlib.sha256(b"abc").hexdigest()
SHA_EMPTY = hashlib.sha256(b"").hexdigest()
MD5_ABC = hashlib.md5(b"abc").hexdigest()


def lines_of(out):
    return out.decode("latin-1").split("\n")[:-1]


CASES = [
    Case("the window's answer", ["sha256", "abc"],
         out=b"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"),
    Case("longer than the read limit", ["sha256", A(200)], err=True, status=1),
    Case("--cut takes the first limit characters", ["--cut", "sha256", A(200)],
         out=hashlib.sha256(b"a" * 110).hexdigest().encode() + b"\n"),
    Case("exactly the read limit", ["sha256", A(110)],
         out=hashlib.sha256(b"a" * 110).hexdigest().encode() + b"\n"),
    Case("a zero byte", ["md5"], stdin=b"A\0B", err=True, status=1),
    Case("a zero byte, base64", ["base64-enc"], stdin=b"A\0B", err=True, status=1),
    Case("empty input", ["md5"], stdin=b"", err=True, status=1),
    Case("empty argument", ["crc32", ""], err=True, status=1),
    Case("write failure", ["md5", "abc"], full=True, err=True, status=1, out=None),
    Case("endless input ends at once", ["md5"], stdin="zero", err=True, status=1),
    Case("endless input, all", ["all"], stdin="zero", status=1,
         out=lambda o: len(lines_of(o)) == 20 and all("! too long" in l for l in lines_of(o))),
    Case("standard input a directory", ["md5"], stdin="dir", err=True, status=1),
    Case("stdin: one CR LF dropped", ["base64-enc"], stdin=b"abc\r\n", out=b"YWJj\n"),
    Case("stdin: a second line ending kept", ["base64-enc"], stdin=b"abc\n\n",
         out=b"YWJjCg==\n"),
    Case("stdin: limit and a line ending", ["md5"], stdin=b"a" * 107 + b"\n",
         out=hashlib.md5(b"a" * 107).hexdigest().encode() + b"\n"),
    Case("stdin: one past the limit", ["md5"], stdin=b"a" * 108 + b"\n", err=True, status=1),
    Case("stdin: --cut", ["--cut", "md5"], stdin=b"a" * 300,
         out=hashlib.md5(b"a" * 107).hexdigest().encode() + b"\n"),
    Case("by label", ["SHA-256", "abc"],
         out=b"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"),
    Case("by id", ["117", "123456789"], out=b"FC891918\n"),
    Case("by name in any case", ["Crc32b", "123456789"], out=b"FC891918\n"),
    Case("by label with spaces", ["char(s) > hex", "AB"], out=b"41,42,\n"),
    Case("text starting with -", ["dec-to-chars", "-191"], out=b"A\n"),
    Case("refused: too many digits", ["hex-to-dec", "1" * 17], err=True, status=1),
    Case("refused: too few for base64-dec", ["base64-dec", "abc"], err=True, status=1),
    Case("complaint: not numeric", ["dec-to-hex", "abc"], err=True, status=1),
    Case("complaint: too big", ["dec-to-hex", "18446744073709551616"], err=True, status=1),
    Case("largest number", ["dec-to-hex", "18446744073709551615"], out=b"FFFFFFFFFFFFFFFF\n"),
    Case("all: twenty lines, replies escaped", ["all", "5C,9,7F,"], status=0,
         out=lambda o: len(lines_of(o)) == 20
         and "hex-to-chars: \\\\\\t\\x7F" in lines_of(o)
         and "md5: " + hashlib.md5(b"5C,9,7F,").hexdigest() in lines_of(o)),
    Case("all: a line feed answer", ["all", "A"], status=1,
         out=lambda o: len(lines_of(o)) == 20 and "hex-to-chars: \\n" in lines_of(o)
         and "dec-to-hex! refused: Please only numeric chars!eg;(0-9)" in lines_of(o)),
    Case("all: too long for some", ["all", A(105)], status=1,
         out=lambda o: sum("! too long" in l for l in lines_of(o)) == 6
         and "md2: " in o.decode("latin-1")),
    Case("all --cut", ["--cut", "all", A(200)], status=1,
         out=lambda o: "! too long" not in o.decode("latin-1")
         and "sha256: " + hashlib.sha256(b"a" * 110).hexdigest() in lines_of(o)),
    Case("--list", ["--list"],
         out=lambda o: len(lines_of(o)) == 21 and any(
             l.split() == ["111", "sha256", "SHA-256", "110", "1-110"] for l in lines_of(o))),
    Case("--version: the commit, or that it is unknown", ["--version"],
         out=lambda o: re.fullmatch(rb"varnock-cli 1\.0 \(commit ([0-9a-f]{12,}(-dirty)?|unknown)\)\n", o)),
    Case("-h", ["-h"], out=lambda o: o.startswith(b"usage: varnock-cli")),
    Case("--help", ["--help"], out=lambda o: b"\\xHH" in o and b"Exit status" in o),
    Case("usage: unknown operation", ["nonsense", "abc"], err=True, status=2),
    Case("usage: a window command", ["9", "abc"], err=True, status=2),
    Case("usage: two texts", ["md5", "a", "b"], err=True, status=2),
    Case("usage: nothing", [], err=True, status=2),
    Case("usage: unknown option", ["--bogus"], err=True, status=2),
    Case("usage: hash, unknown option", ["hash", "-x"], err=True, status=2),
    Case("usage: hash, unknown algorithm", ["hash", "-a", "sha3"], err=True, status=2),
    # ---- hash: options and checking, in a folder holding a.txt ("abc") --------
    Case("hash --help", ["hash", "--help"],
         out=lambda o: o.startswith(b"usage: varnock-cli hash") and b"--ignore-missing" in o),
    Case("hash -h", ["hash", "-h"], out=lambda o: o.startswith(b"usage: varnock-cli hash")),
    Case("-- ends the options", ["md5", "--", "-abc"],
         out=hashlib.md5(b"-abc").hexdigest().encode() + b"\n"),
    Case("-- before the operation", ["--", "md5", "x"],
         out=hashlib.md5(b"x").hexdigest().encode() + b"\n"),
    Case("usage: a word after --list", ["--list", "x"], err=True, status=2),
    Case("usage: a word after --version", ["--version", "x"], err=True, status=2),
    Case("usage: a word after --register", ["--register", "x"], err=True, status=2),
    # Explorer's menus are Windows's; register_test.py tests them there.
    Case("--register is for Windows", ["--register"], err=b"is for Windows", status=2, only="host"),
    Case("--unregister is for Windows", ["--unregister"], err=b"is for Windows", status=2,
         only="host"),
    Case("usage: -a names nothing", ["hash", "-a", ""], err=True, status=2),
    Case("usage: -a with an empty name", ["hash", "-a", "md5,"], err=True, status=2),
    Case("usage: --tag with -c", ["hash", "--tag", "-c"], err=True, status=2),
    Case("usage: -b with -c", ["hash", "-c", "-b"], err=True, status=2),
    Case("usage: --quiet without -c", ["hash", "--quiet", "a.txt"], err=True, status=2),
    Case("usage: an unknown option in hash", ["hash", "--bogus"], err=b"unknown option '--bogus'",
         status=2),
    Case("hash --list: every algorithm", ["hash", "--list"],
         out=lambda o: [line.split()[0] for line in lines_of(o)] == ALGORITHMS),
    Case("-a ALL", ["hash", "-a", "ALL"], stdin=b"abc",
         out=lambda o: len(lines_of(o)) == len(ALGORITHMS) and b"MD2 (-) = da853b0d" in o),
    Case("-b: the binary marker", ["hash", "-b", "a.txt"], out=f"{SHA_ABC} *a.txt\n".encode()),
    Case("-t: the text marker", ["hash", "-t", "a.txt"], out=f"{SHA_ABC}  a.txt\n".encode()),
    Case("-z: NUL-ended lines", ["hash", "-z", "a.txt", "a.txt"],
         out=f"{SHA_ABC}  a.txt\0{SHA_ABC}  a.txt\0".encode()),
    Case("-c -z: NUL-ended lines read and written", ["hash", "-cz"],
         stdin=f"{SHA_ABC}  a.txt\0{MD5_ABC}  a.txt\0".encode(), out=b"a.txt: OK\0a.txt: OK\0"),
    Case("a folder as FILE", ["hash", "."], err=b"Is a directory", status=1),
    Case("every form of sum line", ["hash", "-c"], stdin="\n".join([
        f"MD5 (a.txt) = {MD5_ABC}",                  # coreutils --tag, BSD
        f"MD5(a.txt)= {MD5_ABC}",                    # OpenSSL
        f"MD5   (a.txt) = {MD5_ABC}",                # RHash --bsd, padded
        "RMD160 (a.txt) = 8eb208f7e05d987a9b044a8e98c6b087f15a0bfc",   # RHash's tag
        f"SHA2-256(a.txt)= {SHA_ABC}",               # OpenSSL 3
        f"  {MD5_ABC}  a.txt",                       # leading blanks
        f"{MD5_ABC}\t*a.txt",                        # a tab, then the mode
        f"{MD5_ABC} *a.txt",                         # binary marker
        "352441C2  a.txt",                           # 8 digits: crc32
        f"SHA256 (a.txt)={SHA_ABC}",                 # coreutils 9: no blanks around '='
        "  # a comment", ""]).encode(), out=b"a.txt: OK\n" * 10),
    Case("md5 -r's form: one space, as the first line decides", ["hash", "-c"], stdin="\n".join([
        f"{MD5_ABC} a.txt",                          # one space
        f"{MD5_ABC}\ta.txt",                         # a tab
        f"{MD5_ABC}  a.txt",                         # a name ' a.txt', which is not there
        ""]).encode(), out=b"a.txt: OK\na.txt: OK\n a.txt: FAILED open or read\n", err=True,
         status=1),
    Case("untagged: md5 chosen for 32 digits, the others named when it fails", ["hash", "-c"],
         stdin=b"a448017aaf21d8525fc10ae87aa6729d  a.txt\n", status=1, err=True,
         out=b"a.txt: FAILED as md5 (-a can name md2, md4 or ripemd128 instead)\n"),
    Case("untagged: -a chooses", ["hash", "-c", "-a", "md4"],
         stdin=b"a448017aaf21d8525fc10ae87aa6729d  a.txt\n", out=b"a.txt: OK\n"),
    Case("untagged: two algorithms of -a fit", ["hash", "-c", "-w", "-a", "md4,md5"],
         stdin=f"{MD5_ABC}  a.txt\n".encode(), status=1, err=b"ambiguous checksum line: md4 and md5"),
    Case("untagged: no algorithm of -a fits", ["hash", "-c", "-a", "sha1"],
         stdin=f"{MD5_ABC}  a.txt\n".encode(), status=1, err=b"no properly formatted"),
    Case("'-' in a list read from standard input", ["hash", "-c", "-w"],
         stdin=f"{SHA_EMPTY}  -\n{SHA_ABC}  a.txt\n".encode(), out=b"a.txt: OK\n",
         err=b"1 line is improperly formatted"),
    Case("--strict: a line that cannot be checked fails", ["hash", "-c", "--strict"],
         stdin=f"{SHA_EMPTY}  -\n{SHA_ABC}  a.txt\n".encode(), out=b"a.txt: OK\n", err=True,
         status=1),
    Case("a zero byte in a listed name", ["hash", "-c"],
         stdin=f"{SHA_ABC}  a.txt\0.more\n".encode(), status=1, err=b"no properly formatted"),
    Case("--status: nothing said, the status tells", ["hash", "-c", "--status"],
         stdin=f"{SHA_EMPTY}  a.txt\n".encode(), status=1),
    Case("--quiet: no OK lines", ["hash", "-c", "--quiet"],
         stdin=f"{SHA_ABC}  a.txt\n{SHA_EMPTY}  a.txt\n".encode(),
         out=b"a.txt: FAILED as sha256 (-a can name ripemd256, sha512-256, sha3-256, blake2s or "
             b"blake3 instead)\n",
         err=b"1 computed checksum did NOT match", status=1),
    Case("--ignore-missing", ["hash", "-c", "--ignore-missing"],
         stdin=f"{SHA_ABC}  missing.txt\n{SHA_ABC}  a.txt\n".encode(), out=b"a.txt: OK\n"),
    Case("--ignore-missing: nothing verified", ["hash", "-c", "--ignore-missing"],
         stdin=f"{SHA_ABC}  missing.txt\n".encode(), err=b"no file was verified", status=1),
    Case("a missing file", ["hash", "-c"], stdin=f"{SHA_ABC}  missing.txt\n".encode(),
         out=b"missing.txt: FAILED open or read\n", err=b"1 listed file could not be read",
         status=1),
    Case("-w: the line number", ["hash", "-cw"], stdin=f"{SHA_ABC}  a.txt\nnonsense\n".encode(),
         out=b"a.txt: OK\n", err=b"standard input: 2: improperly formatted checksum line"),
    Case("an unknown operation quoted, escapes and all", ["\x1b[2J"], status=2,
         err=b"varnock-cli: unknown operation $'\\033''[2J'\n"),
    Case("a name that would forge a message, quoted", ["hash", "no\nsuch: OK\x1b[2J"],
         status=1, err=b"'no'$'\\n''such: OK'$'\\033''[2J': ", out=b"", only="host"),
    # The CLI takes the bytes it is given; Windows hands it the text in the
    # ANSI code page, as the window's edit field does ("é" is 0xE9 there).
    Case("a UTF-8 text on Linux", ["chars-to-hex", "é"], out=b"C3,A9,\n", only="host"),
    Case("an ANSI text on Windows", ["chars-to-hex", "é"], out=b"E9,\n", only="wine"),

    # ---- Windows only: a TEXT in the ANSI code page (1252 in Wine's default
    # prefix under LANG=C.UTF-8) ----
    # "ā" would be "a" by best fit, and Cyrillic "?": both are refused.
    Case("a TEXT the code page cannot hold", ["md5", "ā"], status=1, only="wine",
         err=b"varnock-cli: md5: the text has characters that code page 1252 cannot hold "
             b"(standard input takes exact bytes)\n"),
    Case("a TEXT the code page cannot hold, all", ["all", "Привет"], status=1, only="wine",
         err=b"varnock-cli: all: the text has characters that code page 1252 cannot hold "
             b"(standard input takes exact bytes)\n"),
    Case("a TEXT the code page holds", ["chars-to-hex", "€é"], out=b"80,E9,\n", only="wine"),
    Case("standard input takes exact bytes", ["chars-to-hex"], stdin="ā".encode(),
         out=b"C4,81,\n", only="wine"),
]


def run_case(case):
    stdin = case.stdin
    opened = None
    if stdin == "dir":
        opened = stdin = os.open("/", os.O_RDONLY)
    elif stdin == "zero":
        opened = stdin = os.open("/dev/zero", os.O_RDONLY)
    stdout = open("/dev/full", "wb") if case.full else subprocess.PIPE
    try:
        status, out, err = run(case.args, stdin=stdin, stdout=stdout)
    finally:
        if opened is not None:
            os.close(opened)
        if case.full:
            stdout.close()
    problems = []
    if status != case.status:
        problems.append(f"status {status}, expected {case.status}")
    if isinstance(case.err, bytes):
        if case.err not in err:
            problems.append(f"standard error {err!r} without {case.err!r}")
    elif bool(err) != case.err:
        problems.append(f"standard error {err!r}")
    if case.out is not None and not case.full:
        good = case.out(out) if callable(case.out) else out == case.out
        if not good:
            problems.append(f"standard output {out[:600]!r}")
    check(case.name, not problems, "; ".join(problems))


# ---- Whole inputs -----------------------------------------------------------

def tagged_answers(out):
    """{(algorithm, name): digest} from 'TAG (NAME) = DIGEST' lines."""
    answers = {}
    for line in out.decode("utf-8").splitlines():
        head, _, digest = line.rpartition(") = ")
        tag, _, name = head.partition(" (")
        answers[(tag.lower(), name)] = digest
    return answers


def whole_inputs(folder):
    rng = random.Random(20261213)
    files = {}
    for size in [0, 1, 55, 56, 63, 64, 65, 1000, 3 * 1024 * 1024 + 13]:
        data = bytearray(rng.randbytes(size))
        for start in range(0, size, 4099):   # runs of zero bytes
            data[start:start + 31] = bytes(len(data[start:start + 31]))
        name = f"random-{size}.bin"
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        files[name] = bytes(data)

    status, out, err = run(["hash", "-a", "all", *files])
    check("hash -a all: status and silence", status == 0 and not err, f"{status} {err!r}")
    answers = tagged_answers(out)
    check("hash -a all: a line for each", len(answers) == len(ALGORITHMS) * len(files), out[:300])
    for name, data in files.items():
        for algorithm, oracle in ORACLES.items():
            got = answers.get((TAGS.get(algorithm, algorithm).lower(), name))
            check(f"hash {algorithm} of {name}", got == oracle(data), f"{got} != {oracle(data)}")

    for algorithm, data, digest in PUBLISHED:
        status, out, err = run(["hash", "-a", algorithm], stdin=data)
        check(f"published {algorithm} of {len(data)} bytes", out == f"{digest}  -\n".encode(),
              out)

    # One algorithm: 'DIGEST  NAME', as sha256sum writes it, and the same as
    # sha256sum's own check reads it.
    status, out, err = run(["hash", "random-1000.bin", "-"], stdin=files["random-65.bin"])
    expected = (hashlib.sha256(files["random-1000.bin"]).hexdigest() + "  random-1000.bin\n" +
                hashlib.sha256(files["random-65.bin"]).hexdigest() + "  -\n").encode()
    check("hash: sha256 by default, - for standard input", out == expected, out)

    # A file that cannot be read is reported; the others are still done.
    status, out, err = run(["hash", "-a", "md5", "missing.bin", "random-1.bin"])
    check("hash: unreadable file", status == 1 and err and
          out == f"{hashlib.md5(files['random-1.bin']).hexdigest()}  random-1.bin\n".encode(),
          f"{status} {out!r} {err!r}")

    check_round_trip(folder, files)

    # A name in UTF-8 opens (on Windows through the wide-character calls).
    with open(os.path.join(folder, "é-ü.bin"), "wb") as f:
        f.write(b"abc")
    status, out, err = run(["hash", "-a", "crc32b", "é-ü.bin"])
    check("hash: a non-ASCII file name", out == "648CBB73  é-ü.bin\n".encode("utf-8"),
          f"{out!r} {err!r}")


def check_round_trip(folder, files):
    names = [n for n in files if os.path.getsize(os.path.join(folder, n)) < 100000]
    status, sums, err = run(["hash", "-a", "md2,sha0,ripemd256,crc16", *names])
    with open(os.path.join(folder, "SUMS"), "wb") as f:
        f.write(sums)
        f.write(b"\n# a comment, and a line that is no sum:\nnonsense\n")
        # sha256sum's own form, checked with the algorithm -a names
        f.write(f"{hashlib.sha256(files['random-64.bin']).hexdigest()} *random-64.bin\n".encode())
    status, out, err = run(["hash", "-a", "sha256", "-c", "SUMS"])
    check("hash -c: every line OK", status == 0 and out.count(b": OK\n") == 4 * len(names) + 1,
          f"{status} {out!r} {err!r}")
    check("hash -c: the line that is no sum is reported", b"1 line is improperly" in err, err)

    with open(os.path.join(folder, "random-55.bin"), "r+b") as f:
        f.write(b"\xff")   # tampered
    os.remove(os.path.join(folder, "random-56.bin"))
    status, out, err = run(["hash", "-c", "SUMS"])
    check("hash -c: a tampered file fails", out.count(b"random-55.bin: FAILED\n") == 4, out)
    check("hash -c: a missing file fails", out.count(b"random-56.bin: FAILED open or read\n") == 4,
          out)
    check("hash -c: a summary on standard error, status 1",
          status == 1 and b"4 computed checksums did NOT match" in err
          and b"4 listed files could not be read" in err, f"{status} {err!r}")
    status, out, err = run(["hash", "-c", "missing-sums"])
    check("hash -c: a missing sum file", status == 1 and err and not out, f"{status} {err!r}")


def escaped_names(folder):
    """File names with a line feed or backslash, as coreutils escapes them."""
    name = "two\nlines\\.bin"
    with open(os.path.join(folder, name), "wb") as f:
        f.write(b"abc")
    status, out, err = run(["hash", "-a", "md5", name])
    check("hash: an escaped name", out == b"\\900150983cd24fb0d6963f7d28e17f72  two\\nlines\\\\.bin\n",
          out)
    with open(os.path.join(folder, "ESCAPED"), "wb") as f:
        f.write(out)
    status, out, err = run(["hash", "-a", "md5", "-c", "ESCAPED"])
    check("hash -c: an escaped name", status == 0 and out == b"\\two\\nlines\\\\.bin: OK\n", out)


def long_stream():
    """More than 2^32 bits: the length counts past 32 bits."""
    size = 513 * 1024 * 1024 + 7
    feeder = subprocess.Popen(["head", "-c", str(size), "/dev/zero"], stdout=subprocess.PIPE)
    status, out, err = run(["hash", "-a", "md5,sha1"], stdin=feeder.stdout)
    feeder.wait()
    md5, sha1 = hashlib.md5(), hashlib.sha1()
    block = bytes(1024 * 1024)
    for _ in range(513):
        md5.update(block)
        sha1.update(block)
    md5.update(bytes(7))
    sha1.update(bytes(7))
    expected = f"MD5 (-) = {md5.hexdigest()}\nSHA1 (-) = {sha1.hexdigest()}\n".encode()
    check("hash: 513 MiB of zeros", out == expected, out)


def progress_on_a_terminal():
    """A slow input shows a progress line on a terminal, and clears it. The
    input comes in pieces until the line shows, however slowly the program
    starts on a busy machine."""
    controller, terminal = pty.openpty()
    read_end, write_end = os.pipe()
    program = subprocess.Popen(PROGRAM + ["hash", "-a", "crc32"], stdin=read_end,
                               stdout=subprocess.PIPE, stderr=terminal, env=ENVIRONMENT)
    os.close(read_end)
    fed = b""
    shown = b""
    deadline = time.time() + HANG
    while b"MiB/s" not in shown and time.time() < deadline:
        piece = b"xy"[len(fed) // 100000 % 2:][:1] * 100000
        os.write(write_end, piece)
        fed += piece
        if select.select([controller], [], [], 0.25)[0]:
            shown += os.read(controller, 4096)
    os.close(write_end)
    out = program.communicate(timeout=HANG)[0]
    os.close(terminal)
    shown += read_terminal(controller, 0.2)
    os.close(controller)
    check("progress: answer unchanged", out == f"{zlib.crc32(fed):08X}  -\n".encode(), out)
    check("progress: shown on a terminal", shown.startswith(b"\r-: ") and b"MiB/s" in shown,
          shown)
    check("progress: cleared", shown.endswith(b"\r"), shown[-40:])


# ---- Sums files that other tools write ---------------------------------------

def other_tools_sums(folder):
    """Every form that coreutils, RHash and OpenSSL write, made by them now and
    checked by hash -c: each line OK, none skipped."""
    names = ["one.bin", "two words.bin"]
    for i, name in enumerate(names):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(range(256)) * (i + 3))

    def tool(*command):
        return subprocess.run(command, check=True, stdout=subprocess.PIPE, cwd=folder).stdout

    written = {   # sums file: (its bytes, the -a it needs, lines in it)
        "sha256sum": (tool("sha256sum", *names), [], 2),
        "sha256sum -b": (tool("sha256sum", "-b", *names), [], 2),
        "sha256sum --tag": (tool("sha256sum", "--tag", *names), [], 2),
        "md5sum": (tool("md5sum", *names), [], 2),
        "sha1sum --tag": (tool("sha1sum", "--tag", *names), [], 2),
        "rhash --md5": (tool("rhash", "--md5", *names), [], 2),
        "rhash --ripemd160": (tool("rhash", "--ripemd160", *names), ["-a", "ripemd160"], 2),
        "rhash --bsd": (tool("rhash", "--bsd", "--crc32", "--md4", "--md5", "--sha1",
                             "--ripemd160", "--sha256", *names), [], 12),
        "openssl dgst": (b"".join(tool("openssl", "dgst", f"-{d}", *names)
                                  for d in ["md5", "sha1", "sha256", "ripemd160"]), [], 8),
        "openssl dgst -r": (tool("openssl", "dgst", "-r", "-sha256", *names), [], 2),
        "sha512sum": (tool("sha512sum", *names), [], 2),
        "sha224sum": (tool("sha224sum", *names), [], 2),
        "sha384sum --tag": (tool("sha384sum", "--tag", *names), [], 2),
        "rhash --bsd, SHA-2 and SHA-3": (
            tool("rhash", "--bsd", "--sha224", "--sha384", "--sha512", "--sha3-224", "--sha3-256",
                 "--sha3-384", "--sha3-512", *names), [], 14),
        "openssl dgst, SHA-2 and SHA-3": (
            b"".join(tool("openssl", "dgst", f"-{d}", *names)
                     for d in ["sha224", "sha384", "sha512", "sha512-224", "sha512-256",
                               "sha3-224", "sha3-256", "sha3-384", "sha3-512"]), [], 18),
        "openssl dgst -r -sha3-256": (tool("openssl", "dgst", "-r", "-sha3-256", *names),
                                      ["-a", "sha3-256"], 2),
    }
    for label, (sums, algorithm, count) in written.items():
        with open(os.path.join(folder, "OTHER"), "wb") as f:
            f.write(sums)
        status, out, err = run(["hash", "-c", "--strict", *algorithm, "OTHER"])
        check(f"hash -c of {label}", status == 0 and not err and out.count(b": OK\n") == count,
              f"{status} {out!r} {err!r}\n{sums!r}")


# ---- Whole folders -------------------------------------------------------------

TREE = {   # path (with /): contents
    "photos/2024/a.jpg": b"jpeg" * 1000,
    "photos/2024/b c.jpg": b"with a space",
    "photos/empty": b"",
    "photos/été/ü.txt": "non-ASCII names".encode(),
    "photos/Z-upper.txt": b"upper case sorts first",
    "photos/deep/er/and/deeper.txt": b"nested",
}


def make_tree(root):
    for path, data in TREE.items():
        full = os.path.join(root, *path.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)


def expected_tree_sums(separator):
    """Names folder by folder, as hash -r walks: in the order of their bytes,
    or on Windows as dir lists them, without regard to case."""
    def key(path):
        parts = path.split("/")
        return [(part.upper(), part) for part in parts] if separator == "\\" else \
            [part.encode() for part in parts]
    return b"".join(f"{hashlib.sha256(data).hexdigest()}  {path.replace('/', separator)}\n".encode()
                    for path, data in sorted(TREE.items(), key=lambda item: key(item[0])))


def whole_folders(folder):
    make_tree(folder)
    separator = "\\" if WINE else "/"
    status, out, err = run(["hash", "-r", "photos"])
    check("hash -r: every file, sorted, folder by folder", status == 0 and not err
          and out == expected_tree_sums(separator), f"{status} {err!r}\n{out!r}")
    status, out, err = run(["hash", "-r", "photos" + separator])
    check("hash -r: a folder given with its separator", out == expected_tree_sums(separator), out)

    if not WINE:
        # A tree 2,000 folders deep, its paths (8,000 bytes) longer than any
        # the system opens whole: every file is reached, each name written
        # in full.
        top = os.open(folder, os.O_RDONLY)
        os.mkdir("deep", dir_fd=top)
        current = os.open("deep", os.O_RDONLY, dir_fd=top)
        os.close(top)
        for depth in range(2001):
            file = os.open("f", os.O_WRONLY | os.O_CREAT, dir_fd=current)
            os.write(file, str(depth).encode())
            os.close(file)
            if depth < 2000:
                os.mkdir("dir", dir_fd=current)
                below = os.open("dir", os.O_RDONLY, dir_fd=current)
                os.close(current)
                current = below
        os.close(current)
        status, out, err = run(["hash", "-r", "-a", "crc32", "deep"])
        lines = out.split(b"\n")[:-1]
        check("hash -r: a tree 2,000 folders deep, in full", status == 0 and not err and len(lines) == 2001
              and lines[0] == f"{zlib.crc32(b'2000'):08X}  deep{'/dir' * 2000}/f".encode(),
              f"{status} {err[-300:]!r} {len(lines)} lines")
        subprocess.run(["rm", "-rf", os.path.join(folder, "deep")], check=True)

        # Links are not followed; an entry that cannot be read is reported.
        os.symlink("2024", os.path.join(folder, "photos", "link-to-2024"))
        os.symlink("/etc/hostname", os.path.join(folder, "photos", "link-to-file"))
        secret = os.path.join(folder, "photos", "secret")
        os.mkdir(secret)
        with open(os.path.join(secret, "hidden.txt"), "wb") as f:
            f.write(b"hidden")
        os.chmod(secret, 0)
        os.chmod(folder, 0o755)
        # As root every entry can be read: run as nobody instead.
        nobody = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] \
            if os.geteuid() == 0 else []
        done = subprocess.run(nobody + PROGRAM + ["hash", "-r", "photos"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=ENVIRONMENT, timeout=HANG)
        os.chmod(secret, 0o755)
        check("hash -r: an unreadable folder reported, the rest hashed, status 1",
              done.returncode == 1 and done.stdout == expected_tree_sums("/")
              and done.stderr == b"varnock-cli: photos/secret: Permission denied\n",
              f"{done.returncode} {done.stderr!r}\n{done.stdout!r}")
        shutil.rmtree(secret)
        for link in ["link-to-2024", "link-to-file"]:
            os.remove(os.path.join(folder, "photos", link))


def folders_between_systems(folder, host_program):
    """hash -r on Linux checked under Windows on a copy, and back."""
    make_tree(folder)
    linux = subprocess.run([host_program, "hash", "-r", "-a", "md5,sha1", "photos"], check=True,
                           stdout=subprocess.PIPE).stdout
    status, windows, err = run(["hash", "-r", "-a", "md5,sha1", "photos"])
    # The order differs: bytes on Linux, without regard to case on Windows.
    check("hash -r: the same sums on both systems, but for the separator and the order",
          sorted(windows.splitlines()) == sorted(linux.replace(b"/", b"\\").splitlines()),
          f"{linux!r}\n{windows!r}")
    copy = os.path.join(folder, "copy")
    shutil.copytree(os.path.join(folder, "photos"), os.path.join(copy, "photos"))
    for name, sums in [("LINUX", linux), ("WINDOWS", windows)]:
        with open(os.path.join(copy, name), "wb") as f:
            f.write(sums)
    status, out, err = run(["hash", "-c", "--strict", "LINUX"], cwd=copy)
    check("hash -c under Windows of sums written on Linux", status == 0 and not err
          and out.count(b": OK\n") == 2 * len(TREE), f"{status} {out!r} {err!r}")
    done = subprocess.run([host_program, "hash", "-c", "--strict", "WINDOWS"], cwd=copy,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    check("hash -c on Linux of sums written under Windows", done.returncode == 0 and not done.stderr
          and done.stdout.count(b": OK\n") == 2 * len(TREE), f"{done.stdout!r} {done.stderr!r}")


# ---- Hostile sums files and interruptions ------------------------------------

def hostile_sums():
    """A single 100 MiB line is read in linear time and bounded memory: it
    is refused with the limit stated, and the lines after it are checked."""
    line = b"a" * (100 * 1024 * 1024)
    status, out, err = run(["hash", "-c"], stdin=line + f"\n{SHA_ABC}  a.txt\n".encode())
    check("hash -c: a 100 MiB line", status == 0 and out == b"a.txt: OK\n"
          and b"1 line is improperly formatted (1 is longer than 65536 bytes)" in err,
          f"{status} {out!r} {err!r}")


def interrupted_progress():
    """SIGINT while the progress line shows clears it, and the program ends
    as SIGINT ends it."""
    controller, terminal = pty.openpty()
    read_end, write_end = os.pipe()
    program = subprocess.Popen(PROGRAM + ["hash", "-a", "crc32"], stdin=read_end,
                               stdout=subprocess.PIPE, stderr=terminal, env=ENVIRONMENT)
    # Pieces until the line shows (after the first second), however slowly
    # the program starts.
    shown = b""
    deadline = time.time() + HANG
    while b"MiB/s" not in shown and time.time() < deadline:
        os.write(write_end, b"x" * 100000)
        if select.select([controller], [], [], 0.25)[0]:
            shown += os.read(controller, 4096)
    program.send_signal(signal.SIGINT)
    status = program.wait(timeout=HANG)
    shown += read_terminal(controller, 0.2)
    for descriptor in (read_end, write_end, terminal, controller):
        os.close(descriptor)
    width = len(shown.split(b"\r")[1])
    check("progress: cleared on SIGINT, which ends the program",
          status == -signal.SIGINT and shown.endswith(b"\r" + b" " * width + b"\r"),
          f"{status} {shown!r}")


# ---- Threads -------------------------------------------------------------------

def thread_counts_agree(folder):
    """Any number of threads gives the bytes on both outputs and the status
    of -j 1: missing, unreadable, empty and large files, -c lists with
    failures, -r trees, one input read ahead with its algorithms shared."""
    make_tree(folder)
    rng = random.Random(15)
    # Past 4 MiB an input alone is read ahead, its algorithms shared out;
    # under a sanitizer only just past it.
    large = [4 * 1024 * 1024 + 4099, 4 * 1024 * 1024 + 3] if SANITIZED else \
        [5 * 1024 * 1024 + 3, 9 * 1024 * 1024]
    for i, size in enumerate([0, 5, large[0], 64 * 1024, large[1]]):
        with open(os.path.join(folder, f"f{i}.bin"), "wb") as f:
            f.write(rng.randbytes(size))
    os.mkdir(os.path.join(folder, "a folder"))   # cannot be read as a file
    files = ["f0.bin", "missing.bin", "f1.bin", "a folder", "f2.bin", "f3.bin", "f4.bin"]
    status, sums, err = run(["hash", "-j1", "-a", "md5,crc32b", *files])
    with open(os.path.join(folder, "SUMS"), "wb") as f:
        f.write(sums.replace(b"MD5 (f3.bin) = ", b"MD5 (f3.bin) = 0")[:-1] + b"\nnonsense\n")
    # Every algorithm shared over the threads; under a sanitizer, enough of
    # them for three groups.
    many = "md4,md5,sha1,sha256,crc16,crc32" if SANITIZED else "all"
    command_lines = [
        ["hash", *files],
        ["hash", "-a", many, "f4.bin"],
        ["hash", "-a", "md5,sha1,sha256", "f2.bin", "-"],
        ["hash", "-r", "-a", "sha1,crc16", "photos", "missing.bin", "f1.bin"],
        ["hash", "-c", "-w", "SUMS"],
        ["hash", "-c", "--quiet", "SUMS", "missing-sums", "SUMS"],
    ]
    for args in command_lines:
        first = run([args[0], "-j1", *args[1:]], stdin=b"standard input")
        for threads in ["2", "3", "8"]:
            again = run([args[0], "-j", threads, *args[1:]], stdin=b"standard input")
            check(f"-j {threads} as -j 1: {' '.join(args)}", again == first,
                  f"-j 1: {first}\n-j {threads}: {again}")

    # Standard input is read once, in its place: a second '-' reads what is
    # left, nothing, in a list as on the command line.
    data = rng.randbytes(3 * 1024 * 1024)
    digest, empty = hashlib.sha256(data).hexdigest(), hashlib.sha256(b"").hexdigest()
    with open(os.path.join(folder, "STDIN-TWICE"), "wb") as f:
        f.write(f"{digest}  -\n{empty}  -\n".encode())
    for threads in ["1", "2", "3", "8"]:
        got = run(["hash", "-j", threads, "-", "f1.bin", "-"], stdin=data)
        expected = f"{digest}  -\n{hashlib.sha256(open('f1.bin', 'rb').read()).hexdigest()}  " \
                   f"f1.bin\n{empty}  -\n".encode()
        check(f"-j {threads}: standard input twice", got == (0, expected, b""), got)
        got = run(["hash", "-c", "-j", threads, "STDIN-TWICE"], stdin=data)
        check(f"-j {threads}: a list naming standard input twice", got == (0, b"-: OK\n-: OK\n", b""),
              got)


# ---- BLAKE3 on several threads --------------------------------------------------

def blake3_tree(folder):
    """One large file hashed with BLAKE3 alone is shared over the threads by
    whole subtrees of its tree (of 1 MiB; these sizes lie around multiples of
    4 MiB, which are theirs too): around their boundaries, and its chunks',
    the answer is b3sum's at every thread count."""
    if shutil.which("b3sum") is None:
        check("b3sum for BLAKE3's answers", False, "b3sum is not installed (tools/install-deps)")
        return
    rng = random.Random(3)
    unit = 4 * 1024 * 1024
    sizes = [2 * unit - 1, 2 * unit, 2 * unit + 1, 3 * unit + 1024, 3 * unit + 1025, 5 * unit - 1023]
    data = rng.randbytes(max(sizes))
    names = []
    for size in sizes:
        names.append(f"b3-{size}.bin")
        with open(names[-1], "wb") as f:
            f.write(data[:size])
    expected = subprocess.run(["b3sum", *names], stdout=subprocess.PIPE, check=True).stdout
    for threads in ["1", "2", "3"]:
        # One file at a time: a file alone is the one shared over threads.
        got = b"".join(run(["hash", "-j", threads, "-a", "blake3", name])[1] for name in names)
        check(f"BLAKE3 of files around its subtrees' boundaries, -j {threads}", got == expected,
              f"{got!r}\n{expected!r}")


# ---- Files cut short while they are read ---------------------------------------

def cut_short(folder):
    """A large file is hashed where the system maps it; cut short while it
    is hashed (at a random point, on one thread or with its algorithms
    shared over several), it is reported, never hashed as zeros, and the
    other files of the run are hashed as ever."""
    rng = random.Random(22)
    data = rng.randbytes(24 * 1024 * 1024)
    other = rng.randbytes(3 * 1024 * 1024)
    with open("other.bin", "wb") as f:
        f.write(other)
    other_line = f"MD2 (other.bin) = {run(['hash', '-a', 'md2', 'other.bin'])[1].split()[0].decode()}\n"
    # (The SHA extensions' digests are read, not mapped: see PaysToMap.)
    for threads, algorithms in [("1", "md2"), ("2", "md2,md5"), ("3", "md2,sha512,crc32")]:
        with open("cut.bin", "wb") as f:
            f.write(data)
        program = subprocess.Popen(PROGRAM + ["hash", "-j", threads, "--tag", "-a", algorithms, "cut.bin",
                                              "other.bin"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=ENVIRONMENT)
        # MD2 takes seconds over this file: the cut comes while it is read.
        time.sleep(rng.uniform(0.2, 0.6))
        os.truncate("cut.bin", rng.randrange(4096, len(data) - 4096))
        out, err = program.communicate(timeout=HANG)
        others = "".join(line + "\n" for line in out.decode().splitlines() if "other.bin" in line)
        check(f"a file cut short while read (-j {threads}): reported, the others hashed",
              program.returncode == 1 and b"cut.bin: file changed as we read it" in err
              and b"cut.bin" not in out and others.startswith(other_line),
              f"{program.returncode} {out!r} {err!r}")


# ---- Bounded memory ------------------------------------------------------------

def peak_kib(args, stdin=b""):
    """Runs the program with its output thrown away; returns its exit status
    and its peak memory in KiB, as GNU time measures it (a child of Python's
    would count Python's own memory from before the program started)."""
    done = subprocess.run(["/usr/bin/time", "-f", "peak %M", *PROGRAM, *args], input=stdin,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENVIRONMENT,
                          timeout=HANG)
    peaks = [int(line.split()[1]) for line in done.stderr.decode().splitlines()
             if line.startswith("peak ")]
    return done.returncode, peaks[-1] if peaks else 0


def bounded_memory(folder):
    """8 MiB and 1 MiB a thread, whatever the number of lines, messages,
    arguments or folder entries."""
    bound = 8 * 1024 + 2 * 1024   # -j 2
    with open("a.txt", "wb") as f:
        f.write(b"abc")
    lines = f"{SHA_ABC}  a.txt\n".encode() + b"nonsense\n" * 200000
    status, peak = peak_kib(["hash", "-c", "-w", "-j", "2"], stdin=lines)
    check("memory: 200,000 improper lines with -w -j 2", status == 0 and peak < bound,
          f"status {status}, {peak} KiB")

    # 100,000 names through xargs, in one invocation (-s) or a few, each
    # invocation's peak from GNU time.
    names = b"a.txt\0" * 100000
    done = subprocess.run(["xargs", "-0", "-s", "1900000", "/usr/bin/time", "-f", "peak %M", *PROGRAM,
                           "hash", "-j", "2"], input=names, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=ENVIRONMENT, timeout=HANG)
    peaks = [int(line.split()[1]) for line in done.stderr.decode().splitlines()
             if line.startswith("peak ")]
    check("memory: 100,000 arguments through xargs",
          done.returncode == 0 and done.stdout.count(b"\n") == 100000 and peaks
          and max(peaks) < bound, f"status {done.returncode}, peaks {peaks} KiB")

    many = os.path.join(folder, "many")
    os.mkdir(many)
    for i in range(200000):
        open(os.path.join(many, f"{i:06}"), "wb").close()
    status, peak = peak_kib(["hash", "-r", "-j", "2", "many"])
    check("memory: a folder of 200,000 files", status == 0 and peak < bound,
          f"status {status}, {peak} KiB")
    shutil.rmtree(many)


# ---- Windows only -------------------------------------------------------------

def on_console(args):
    """Runs the program with standard output on a terminal, which Wine makes
    a console; returns the status and what the terminal shows."""
    controller, terminal = pty.openpty()
    done = subprocess.run(PROGRAM + args, stdin=subprocess.DEVNULL, stdout=terminal,
                          stderr=subprocess.PIPE, timeout=HANG, env=ENVIRONMENT)
    os.close(terminal)
    shown = read_terminal(controller, 0.5)
    os.close(controller)
    return done.returncode, shown


def windows_path(path):
    """A Linux path as Wine's Windows programs see it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def batch_idioms(folder):
    """What cmd.exe users write: a batch file that names its own folder, a
    pattern over a folder that holds folders, dir's order, '/' typed
    between folders, lists for other systems, and the verbs that
    --register gives Explorer, run from another folder."""
    for path, data in {"dir one/a.txt": b"abc", "dir one/sub/b.txt": b"x", "data/one.txt": b"1",
                       "data/sub/three.txt": b"3", "ci/apple": b"a", "ci/Banana": b"b",
                       "ci/cherry": b"c", "ci/Zed/z.txt": b"z"}.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    crc = lambda data: f"{zlib.crc32(data):08X}"  # noqa: E731
    exe = windows_path(PROGRAM[-1])
    with open("check.bat", "w") as f:
        f.write(f'@echo off\r\n"{exe}" hash -r -a crc32 "%~dp0dir one\\"\r\necho status %errorlevel%\r\n')
    done = subprocess.run(["wine", "cmd", "/c", "check.bat"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, env=ENVIRONMENT, timeout=HANG)
    here = windows_path(".")
    check('windows: "%~dp0" in a batch file',
          done.stdout.replace(b"\r\n", b"\n") == (f"{crc(b'abc')}  {here}\\dir one\\a.txt\n"
                                                 f"{crc(b'x')}  {here}\\dir one\\sub\\b.txt\n"
                                                 "status 0\n").encode(), done.stdout)
    table = [
        ("a pattern's folders are skipped without -r", ["hash", "-a", "crc32", "data\\*"],
         f"{crc(b'1')}  data\\one.txt\n", 0),
        ("and walked with -r", ["hash", "-r", "-a", "crc32", "data\\*"],
         f"{crc(b'1')}  data\\one.txt\n{crc(b'3')}  data\\sub\\three.txt\n", 0),
        ("a pattern in dir's order", ["hash", "-a", "crc32", "ci\\*"],
         "".join(f"{crc(d)}  ci\\{n}\n" for n, d in [("apple", b"a"), ("Banana", b"b"), ("cherry", b"c")]), 0),
        ("-r in dir's order", ["hash", "-r", "-a", "crc32", "ci"],
         "".join(f"{crc(d)}  ci\\{n}\n" for n, d in [("apple", b"a"), ("Banana", b"b"), ("cherry", b"c"),
                                                     ("Zed\\z.txt", b"z")]), 0),
        ("'/' typed, '\\' written", ["hash", "-r", "-a", "crc32", "data/"],
         f"{crc(b'1')}  data\\one.txt\n{crc(b'3')}  data\\sub\\three.txt\n", 0),
    ]
    for name, args, out, status in table:
        got = run(args)
        check(f"windows: {name}", got == (status, out.encode(), b""), f"{got!r}")

    # --portable: a list that sha256sum checks on Linux.
    status, out, err = run(["hash", "-r", "--portable", "data"])
    with open("PORTABLE", "wb") as f:
        f.write(out)
    done = subprocess.run(["sha256sum", "-c", "--strict", "PORTABLE"], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    check("windows: --portable, checked by sha256sum -c on Linux",
          status == 0 and done.returncode == 0 and done.stdout.count(b": OK\n") == 2, done.stdout)

    # The verbs of --register, as Explorer runs them: a full path, the
    # program started in another folder.
    with open(os.path.join("data", "SUMS"), "wb") as f:
        f.write(f"{crc(b'1')}  one.txt\n{crc(b'3')}  sub\\three.txt\n".encode())
    elsewhere = tempfile.mkdtemp()
    for name, args, out in [
            ("checking a list by its folder", ["hash", "-c", "--from-explorer", windows_path("data/SUMS")],
             "one.txt: OK\nsub\\three.txt: OK\n"),
            ("hashing a file", ["hash", "--from-explorer", windows_path("data/one.txt")],
             f"{hashlib.sha256(b'1').hexdigest()}  one.txt\n"),
            ("hashing a folder", ["hash", "--from-explorer", windows_path("data/sub")],
             f"{hashlib.sha256(b'3').hexdigest()}  sub\\three.txt\n")]:
        got = run(args, cwd=elsewhere)
        check(f"windows: Explorer's verb, {name}", got == (0, out.encode(), b""), f"{got!r}")


def windows_only(folder):
    """Wildcards, folders, names with backslashes and in code page 1252,
    consoles and closed pipes, in a folder of their own."""
    folder = os.path.join(folder, "windows")
    os.makedirs(os.path.join(folder, "sub"))
    os.chdir(folder)
    files = {"b.bin": b"abc", "A.bin": b"abc", "c.bin": b"x", "café.bin": b"abc",
             "c.txt": b"t", os.path.join("sub", "x.bin"): b"y"}
    for name, data in files.items():
        with open(name, "wb") as f:
            f.write(data)
    crc = {name: f"{zlib.crc32(data):08X}" for name, data in files.items()}
    sub_x = os.path.join("sub", "x.bin")
    with open("SUMS-1252", "wb") as f:
        f.write(f"{crc['café.bin']}  ".encode() + "café.bin\n".encode("cp1252"))
        f.write(f"{crc[sub_x]}  sub\\x.bin\n".encode())

    # name, arguments, standard output, standard error, status
    table = [
        ("wildcards: sorted as dir shows them, the folder as typed, one matching nothing",
         ["hash", "-a", "crc32", "*.bin", "nomatch*.txt", "sub\\*.bin", "sub/?.bin"],
         ("".join(f"{crc[n]}  {n}\n" for n in ["A.bin", "b.bin", "c.bin", "café.bin"]) +
          f"{crc[sub_x]}  sub\\x.bin\n{crc[sub_x]}  sub\\x.bin\n").encode(),
         b"varnock-cli: 'nomatch*.txt': no file matches\n", 1),
        ("a folder as FILE", ["hash", "-a", "crc32", "c.bin", "sub"],
         f"{crc['c.bin']}  c.bin\n".encode(),
         b"varnock-cli: sub: Is a directory\n", 1),
        ("a backslash in a name is no escape", ["hash", "-a", "md5", "--tag", "sub\\x.bin"],
         f"MD5 (sub\\x.bin) = {hashlib.md5(b'y').hexdigest()}\n".encode(), b"", 0),
        ("hash -c: a name in code page 1252 reported in UTF-8, a name with a backslash",
         ["hash", "-a", "crc32", "-c", "SUMS-1252"],
         "café.bin: OK\nsub\\x.bin: OK\n".encode(), b"", 0),
    ]
    for name, args, out, err, status in table:
        got = run(args)
        expected = (status, out, err)
        check(f"windows: {name}", got == expected, f"{got!r} != {expected!r}")
    batch_idioms(folder)

    # A console gets Unicode: names in UTF-8 and the window's answers in
    # code page 1252 read right whatever the console's own code page.
    for args, shown in [(["hash", "-a", "crc32", "café.bin"], f"{crc['café.bin']}  café.bin"),
                        (["dec-to-chars", "233"], "é")]:
        status, got = on_console(args)
        check(f"windows: a console shows {shown}", status == 0 and shown.encode() in got,
              f"{status} {got!r}")

    # The reader goes away early: the program ends at once, quietly, status 1.
    writer = subprocess.Popen(PROGRAM + ["hash"] + ["A.bin"] * 4000, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=ENVIRONMENT)
    writer.stdout.read(100)
    writer.stdout.close()
    err = writer.stderr.read()
    status = writer.wait(timeout=HANG)
    check("windows: a closed pipe", status == 1 and err == b"", f"{status} {err!r}")


def main():
    with tempfile.TemporaryDirectory() as folder:
        os.chdir(folder)
        with open("a.txt", "wb") as f:
            f.write(b"abc")
        for case in CASES:
            if case.only in ("", PLATFORM):
                run_case(case)
        whole_inputs(folder)
        for test in [other_tools_sums, whole_folders, thread_counts_agree, blake3_tree] + \
                ([bounded_memory, cut_short] if not WINE and not SANITIZED else []) + \
                ([lambda f: folders_between_systems(f, HOST_PROGRAM)] if HOST_PROGRAM else []):
            own = tempfile.mkdtemp(dir=folder)
            os.chdir(own)
            test(own)
            os.chdir(folder)
        if WINE and not HOST_PROGRAM:
            print("note: no --host program, so sums were not checked between the systems")
        if WINE:
            windows_only(folder)
            os.chdir(folder)
        if not WINE:
            hostile_sums()
            interrupted_progress()
            escaped_names(folder)   # such names cannot exist on Windows
            if not SANITIZED:
                long_stream()
            progress_on_a_terminal()
    total = len([c for c in CASES if c.only in ("", PLATFORM)])
    print(f"varnock-cli ({PLATFORM}): {total} cases and the whole-input checks, "
          f"{len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
