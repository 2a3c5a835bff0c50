#!/usr/bin/env python3
"""varnock-cli.exe's manifest, read from the built program's resources: valid
XML that declares it long-path aware, names Vista to 10 as supported, asks
for no elevation, and leaves the ANSI code page alone.

Read from the file itself, not under Wine: Wine's loader takes any manifest,
and only the bytes show what Windows will read.

usage: manifest_test.py PROGRAM.exe
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_MANIFEST = 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SUPPORTED = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
}


def resource(program, kind, number):
    """The bytes of resource kind/number (its first language) of a PE file."""
    data = open(program, "rb").read()
    header = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[header:header + 4] == b"PE\0\0", "not a PE file"
    sections, optional_size = struct.unpack_from("<H12xH", data, header + 6)
    optional = header + 24
    # The resource table is the third data directory, 96 bytes into a PE32 header.
    assert struct.unpack_from("<H", data, optional)[0] == 0x10B, "not a 32-bit program"
    table_rva = struct.unpack_from("<I", data, optional + 96 + 2 * 8)[0]
    assert table_rva, "no resources"

    def offset(rva):
        for i in range(sections):
            size, address, _, raw = struct.unpack_from("<4I", data, optional + optional_size + i * 40 + 8)
            if address <= rva < address + size:
                return rva - address + raw
        raise AssertionError(f"RVA {rva:#x} in no section")

    table = offset(table_rva)

    def entry(directory, wanted):
        """The entry for id wanted (None: the first) in a directory of the table."""
        named, numbered = struct.unpack_from("<HH", data, table + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, table + directory + 16 + i * 8)
            if wanted is None or (not name & 0x80000000 and name == wanted):
                return target
        raise AssertionError(f"no resource entry {wanted}")

    kinds = entry(0, kind) & 0x7FFFFFFF
    languages = entry(kinds, number) & 0x7FFFFFFF
    leaf = entry(languages, None)
    rva, size = struct.unpack_from("<II", data, table + leaf)
    return data[offset(rva):offset(rva) + size]


def main():
    manifest = resource(sys.argv[1], RT_MANIFEST, 1)
    root = ElementTree.fromstring(manifest)  # raises on XML that Windows would refuse
    failures = []

    def check(what, condition):
        if not condition:
            failures.append(what)
            print(f"FAIL {what}")

    check("the root is an asm.v1 assembly", root.tag == ASM_V1 + "assembly")
    aware = root.findall(f"{ASM_V3}application/{ASM_V3}windowsSettings/{SETTINGS_2016}longPathAware")
    check("longPathAware is true, in the 2016 settings", [e.text for e in aware] == ["true"])
    check("no activeCodePage: the system's ANSI code page stays",
          not [e for e in root.iter() if e.tag.endswith("}activeCodePage")])
    found = {e.get("Id") for e in root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                                                f"{COMPATIBILITY}supportedOS")}
    check(f"supportedOS names Vista to 10, found {sorted(found)}", found == set(SUPPORTED))
    levels = [e.get("level") for e in root.iter(f"{ASM_V3}requestedExecutionLevel")]
    check("asInvoker", levels == ["asInvoker"])
    print(f"manifest of {sys.argv[1]}: {len(manifest)} bytes, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
