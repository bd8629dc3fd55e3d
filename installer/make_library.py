#!/usr/bin/env python3
"""Builds the factory preset library ztReverbVST.ini from factory_presets.csv.

The table holds one preset per row in display units (seconds, kHz, dB, "OFF",
"-INF", "On"/"Off"); the library stores the integer values the plug-in works
in. The file is written as the Windows private-profile functions write it:
CRLF line endings, ANSI (code page 1252) text, no byte-order mark.

usage: make_library.py TABLE.csv OUTPUT.ini
"""
import csv
import sys

PLUGIN_NAME = "zt:Reverb"
IDENTITY = "SOFTWARE\\Classes\\CLSID\\{365AB2C5-FD28-4D7E-938E-E2458050F332}"
DATA_VERSION = 3
MAX_NAME = 127


def tenths(text):
    return round(float(text) * 10)


def level(text):
    # Tenths of a dB; -361 is silence.
    return -361 if text.strip().upper() == "-INF" else tenths(text)


def low_cut(text):
    return 19 if text.strip().upper() == "OFF" else int(text)


def khz_or_off(text):
    # Hundreds of Hz; 221 is off.
    return 221 if text.strip().upper() == "OFF" else tenths(text)


def on_off(text):
    value = text.strip().lower()
    if value not in ("on", "off"):
        raise ValueError("expected On or Off, got %r" % text)
    return 1 if value == "on" else 0


# Columns in parameter order, with conversion and integer range.
PARAMETERS = [
    ("Input dB", level, -361, 60),
    ("LowCut Hz", low_cut, 19, 3000),
    ("HighCut kHz", khz_or_off, 5, 221),
    ("Predelay ms", int, 0, 250),
    ("RoomSize", int, 1, 100),
    ("Diffusion %", int, 0, 100),
    ("BassMultiplier x", tenths, 2, 30),
    ("Crossover Hz", int, 25, 2000),
    ("Decay s", tenths, 1, 200),
    ("HighDamping kHz", khz_or_off, 5, 221),
    ("Dry dB", level, -361, 60),
    ("ER dB", level, -361, 60),
    ("Reverb dB", level, -361, 60),
    ("Width %", int, 0, 200),
    ("MuteInput", on_off, 0, 1),
    ("MuteDry", on_off, 0, 1),
    ("MuteER", on_off, 0, 1),
    ("MuteReverb", on_off, 0, 1),
]


def read_table(path):
    presets = []
    seen = set()
    with open(path, newline="", encoding="ascii") as table:
        for row_number, row in enumerate(csv.DictReader(table), start=2):
            where = "%s:%d" % (path, row_number)
            bank, name = row["Bank"].strip(), row["Name"].strip()
            if not name or len(name) > MAX_NAME or len(bank) > MAX_NAME:
                raise ValueError("%s: name and bank must be 1..%d characters" % (where, MAX_NAME))
            key = (bank.lower(), name.lower())
            if key in seen:
                raise ValueError("%s: %s / %s appears twice" % (where, bank, name))
            seen.add(key)
            values = []
            for column, convert, low, high in PARAMETERS:
                value = convert(row[column])
                if not low <= value <= high:
                    raise ValueError("%s: %s = %s is outside %d..%d"
                                     % (where, column, row[column], low, high))
                values.append(value)
            presets.append((bank, name, values))
    return presets


def library_text(presets):
    lines = ["[Plug-in]",
             "PluginName=" + PLUGIN_NAME,
             "CLSID=" + IDENTITY,
             "DefaultPreset=1"]
    for number, (bank, name, values) in enumerate(presets, start=1):
        lines += ["[Preset%d]" % number,
                  "Version=%d" % DATA_VERSION,
                  "Name=" + name,
                  "Bank=" + bank,
                  "Data=" + ",".join(str(v) for v in values)]
    return "".join(line + "\r\n" for line in lines)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        presets = read_table(argv[1])
    except (KeyError, ValueError) as error:
        sys.stderr.write("make_library: %s\n" % error)
        return 1
    with open(argv[2], "wb") as out:
        out.write(library_text(presets).encode("cp1252"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
