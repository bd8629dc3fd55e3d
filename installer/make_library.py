#!/usr/bin/env python3
"""Builds the factory preset library ztReverbVST.ini from factory_presets.csv.

The preset table holds one preset per row in display units (seconds, kHz,
dB, "OFF", "-INF", "On"/"Off"); the library stores the integer values the
plug-in works in. Which columns there are, how each is read and its integer
range come from the plug-in's parameter table, which the build writes out as
parameter_table.csv. The file is written as the Windows private-profile
functions write it: CRLF line endings, ANSI (code page 1252) text, no
byte-order mark.

usage: make_library.py PARAMETER_TABLE.csv PRESET_TABLE.csv OUTPUT.ini
"""
import csv
import sys

PLUGIN_NAME = "zt:Reverb"
IDENTITY = "SOFTWARE\\Classes\\CLSID\\{365AB2C5-FD28-4D7E-938E-E2458050F332}"
DATA_VERSION = 3
MAX_NAME = 127


class Parameter:
    """One row of the parameter table: a column of the preset table."""

    def __init__(self, row):
        label = row["label"]
        self.column = row["name"] + (" " + label if label else "")
        self.display = row["display"]
        self.low, self.high = int(row["min"]), int(row["max"])
        off = row["off"]
        self.off_value = {"lowest": self.low, "highest": self.high}.get(off)
        # The text the plug-in shows at the off end: silence for a level.
        self.off_text = "-INF" if self.display == "decibels" else "OFF"

    def value(self, text):
        if self.off_value is not None and text.strip().upper() == self.off_text:
            return self.off_value
        if self.display in ("decibels", "tenths"):
            return round(float(text) * 10)
        if self.display == "onoff":
            switch = text.strip().lower()
            if switch not in ("on", "off"):
                raise ValueError("expected On or Off, got %r" % text)
            return 1 if switch == "on" else 0
        return int(text)


def read_parameters(path):
    """The parameters in Data order, as the build printed the table."""
    with open(path, newline="", encoding="ascii") as table:
        rows = list(csv.DictReader(table))
    if [int(row["id"]) for row in rows] != list(range(len(rows))):
        raise ValueError("%s: the parameters are not in Data order" % path)
    return [Parameter(row) for row in rows]


def read_table(path, parameters):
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
            for parameter in parameters:
                text = row[parameter.column]
                value = parameter.value(text)
                if not parameter.low <= value <= parameter.high:
                    raise ValueError("%s: %s = %s is outside %d..%d"
                                     % (where, parameter.column, text, parameter.low,
                                        parameter.high))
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
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    try:
        presets = read_table(argv[2], read_parameters(argv[1]))
    except (KeyError, ValueError) as error:
        sys.stderr.write("make_library: %s\n" % error)
        return 1
    with open(argv[3], "wb") as out:
        out.write(library_text(presets).encode("cp1252"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
