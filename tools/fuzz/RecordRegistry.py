#!/usr/bin/env python3
"""Records the registry values the programs wrote in a Wine prefix (the server's
settings and options keys of the test instances, the manager's keys) as corpus
lines "registry HEX", HEX being: type octet, name length octet, name, data.

    tools/fuzz/RecordRegistry.py build/i686/wineprefix/user.reg >> tools/fuzz/corpus/registry.rec
"""
import re
import sys

TYPES = {"sz": 1, "str(2)": 2, "hex": 3, "dword": 4, "str(7)": 7}
KEYS = re.compile(r"^\[Software\\\\(BrenloTests\\\\(apptest-[0-9]+|chain)\\\\|Norvane|Tavrel)[^\]]*\]")


def value_bytes(kind, text):
    if kind == "sz":
        raw = bytes(text, "utf-8").decode("unicode_escape").encode("latin-1") + b"\0"
        return TYPES["sz"], raw
    if kind == "dword":
        return TYPES["dword"], int(text, 16).to_bytes(4, "little")
    return TYPES["hex"], bytes(int(b, 16) for b in text.split(",") if b)


def main(path):
    seen = set()
    inside = False
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("["):
            inside = bool(KEYS.match(line))
            continue
        m = re.match(r'^"([^"]*)"=(?:"(.*)"|dword:([0-9a-f]{8})|hex:([0-9a-f,]*))$', line)
        if not inside or not m:
            continue
        name = m.group(1).encode("latin-1")
        if m.group(2) is not None:
            kind, data = value_bytes("sz", m.group(2))
        elif m.group(3) is not None:
            kind, data = value_bytes("dword", m.group(3))
        else:
            kind, data = value_bytes("hex", m.group(4))
        record = bytes([kind, len(name)]) + name + data
        if record not in seen:
            seen.add(record)
            print("registry " + record.hex())


if __name__ == "__main__":
    main(sys.argv[1])
