#!/usr/bin/env python3
"""Checks the built help against the addresses the manager builds: every page that the
language texts name (the "::/PAGE" texts) and the default topic are loose pages in
"htmlhelp/" and entries of the compiled help file's directory, with content.

    checkhelp.py SHELL_TEXTS HELP_DIR"""
import os
import re
import struct
import sys

HELP_FILE = "OK470AdminEN.chm"
DEFAULT_TOPIC = "1_Admin.html"


def addressed_pages(texts_path):
    pages = {DEFAULT_TOPIC}
    with open(texts_path, encoding="utf-8") as f:
        for m in re.finditer(r"^\s+\w\w: ::/(\S+)$", f.read(), re.M):
            pages.add(m.group(1))
    return pages


def encint(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def chm_directory(path):
    """{name: length} from the listing chunks of the help file's directory."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"ITSF":
        raise ValueError("not a compiled help file")
    directory = struct.unpack_from("<Q", data, 72)[0]
    if data[directory:directory + 4] != b"ITSP":
        raise ValueError("no directory")
    header_length, = struct.unpack_from("<I", data, directory + 8)
    chunk_size, = struct.unpack_from("<I", data, directory + 16)
    chunks, = struct.unpack_from("<I", data, directory + 44)
    entries = {}
    for i in range(chunks):
        start = directory + header_length + i * chunk_size
        chunk = data[start:start + chunk_size]
        if chunk[:4] != b"PMGL":
            continue
        free, = struct.unpack_from("<I", chunk, 4)
        pos, end = 20, chunk_size - free
        while pos < end:
            length, pos = encint(chunk, pos)
            name = chunk[pos:pos + length].decode("utf-8")
            pos += length
            _, pos = encint(chunk, pos)
            _, pos = encint(chunk, pos)
            size, pos = encint(chunk, pos)
            entries[name] = size
    return entries


def main():
    texts_path, help_dir = sys.argv[1], sys.argv[2]
    pages = addressed_pages(texts_path)
    faults = []
    for page in sorted(pages):
        if not os.path.isfile(os.path.join(help_dir, "htmlhelp", page)):
            faults.append("htmlhelp/%s is missing" % page)
    chm = os.path.join(help_dir, HELP_FILE)
    if not os.path.isfile(chm):
        faults.append("%s is missing" % HELP_FILE)
    else:
        entries = chm_directory(chm)
        for page in sorted(pages):
            if entries.get("/" + page, 0) <= 0:
                faults.append("%s has no page %s" % (HELP_FILE, page))
        if entries.get("/#SYSTEM", 0) <= 0:
            faults.append("%s has no system file" % HELP_FILE)
    for fault in faults:
        print(fault)
    print("%d addressed pages checked, %d faults" % (len(pages), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
