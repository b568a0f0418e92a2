#!/usr/bin/env python3
"""Writes the release zip: the two programs, README.txt for players and SHA256SUMS.

The same inputs give the same bytes: entries in sorted order, one fixed time (the
SOURCE_DATE_EPOCH convention), fixed attributes and compression level, no extra fields.

  package_zip.py --version V --date EPOCH --readme README.txt --status-texts status_texts.h
                 --out ZIP PROGRAM.exe...
"""
import argparse
import hashlib
import re
import sys
import time
import zipfile
from pathlib import Path


def status_texts(header):
    """Every wide literal of the status texts' header."""
    return re.findall(r'L"((?:[^"\\]|\\.)*)"', Path(header).read_text(encoding="utf-8"))


def unexplained(readme, texts):
    """The status texts the players' README does not quote."""
    return [t for t in texts if t not in readme]


def player_readme(template, version, texts):
    text = Path(template).read_text(encoding="utf-8").replace("@VERSION@", version)
    missing = unexplained(text, texts)
    if missing:
        sys.exit(f"package: {template} does not explain the status text(s) "
                 + ", ".join(f'"{t}"' for t in missing))
    # Read in Notepad: before Windows 10 1809 it shows LF-only text as one long line, and
    # before 1903 it guesses the encoding of UTF-8 without a byte order mark (Cyrillic then
    # comes out as cp1251 mojibake). CRLF and a BOM read right on every version.
    return b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def checksums(files):
    """sha256sum's own format (two spaces, LF), so `sha256sum -c SHA256SUMS` checks it."""
    lines = [f"{hashlib.sha256(data).hexdigest()}  {name}\n" for name, data in sorted(files.items())]
    return "".join(lines).encode("ascii")


def write_zip(out, files, epoch):
    # A zip stores local time without a zone, at two-second steps, from 1980 on.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_name(out.name + ".part")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in sorted(files):
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.create_system = 0  # MS-DOS: the attributes below are DOS ones
            entry.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE, as Windows' own zips set
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, files[name], compresslevel=9)
    partial.replace(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--date", type=int, required=True, help="seconds since 1970, UTC")
    parser.add_argument("--readme", required=True)
    parser.add_argument("--status-texts", required=True)
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("programs", nargs="+", type=Path)
    args = parser.parse_args()

    files = {p.name: p.read_bytes() for p in args.programs}
    files["README.txt"] = player_readme(args.readme, args.version, status_texts(args.status_texts))
    files["SHA256SUMS"] = checksums(files)
    write_zip(args.out, files, args.date)


if __name__ == "__main__":
    main()
