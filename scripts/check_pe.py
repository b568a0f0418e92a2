#!/usr/bin/env python3
"""Checks the release's programs as Windows will load them, without running them: each is a PE32
(32-bit x86) image of the expected subsystem, and it imports only DLLs that ship with Windows, so
a player needs nothing beside the .exe (no MinGW runtime DLL).

    check_pe.py NAME.exe=gui|console ...
"""
import struct
import sys

MACHINE_I386 = 0x14C
MAGIC_PE32 = 0x10B
SUBSYSTEMS = {"gui": 2, "console": 3}
# Windows' own DLLs; anything else would have to travel with the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll", "winmm.dll",
}


def imports(data, optional, sections):
    """The names of the DLLs in the image's import directory."""
    def offset(rva):
        for virtual, size, raw in sections:
            if virtual <= rva < virtual + size:
                return raw + rva - virtual
        raise ValueError(f"RVA {rva:#x} lies in no section")

    directory_rva = struct.unpack_from("<I", data, optional + 96 + 8)[0]  # data directory 1
    names, at = [], offset(directory_rva) if directory_rva else None
    while at is not None:
        lookup, _, _, name_rva, thunk = struct.unpack_from("<5I", data, at)
        if not (lookup or name_rva or thunk):
            break
        start = offset(name_rva)
        names.append(data[start:data.index(b"\0", start)].decode("ascii"))
        at += 20
    return names


def problems(path, subsystem):
    data = open(path, "rb").read()
    if data[:2] != b"MZ":
        return ["not an MZ image"]
    pe = struct.unpack_from("<I", data, 60)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return ["no PE signature"]
    machine, section_count, _, _, _, optional_size, _ = struct.unpack_from("<2H3I2H", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    found = []
    if machine != MACHINE_I386 or magic != MAGIC_PE32:
        found.append(f"machine {machine:#x}, optional header {magic:#x}: not a PE32 x86 image")
        return found
    if struct.unpack_from("<H", data, optional + 68)[0] != SUBSYSTEMS[subsystem]:
        found.append(f"not a {subsystem} program")
    table = optional + optional_size
    sections = []
    for i in range(section_count):
        size, virtual, raw_size, raw = struct.unpack_from("<4I", data, table + 40 * i + 8)
        sections.append((virtual, max(size, raw_size), raw))
    for dll in imports(data, optional, sections):
        if dll.lower() not in SYSTEM_DLLS:
            found.append(f"imports {dll}, which Windows does not ship")
    return found


def main(args):
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = False
    for arg in args:
        path, _, subsystem = arg.rpartition("=")
        for why in problems(path, subsystem):
            print(f"check_pe: {path}: {why}", file=sys.stderr)
            failed = True
    if not failed:
        print(f"check_pe: {len(args)} programs are PE32 x86 images of their subsystem that import"
              " only Windows' own DLLs")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
