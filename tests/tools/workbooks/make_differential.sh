#!/bin/sh
# Usage: make_differential.sh [SEED]
# Remakes differential.json: the cases of make_differential.py (of another seed when one is given) with the results that
# both spreadsheet programs give them. Needs the packages libreoffice-calc and gnumeric (the office suite and the second spreadsheet program), which
# it installs when they are missing, and python3-openpyxl and python3-xlwt; the tests read the JSON and need neither
# program.
set -e
cd "$(dirname "$0")"
command -v soffice >/dev/null && command -v ssconvert >/dev/null ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      libreoffice-calc gnumeric; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 make_differential.py "$work" --cases ${1:+--seed "$1"} >"$work/cases.json"
# Both calculate a workbook whose formulas have no results as they open it.
soffice --headless --convert-to xlsx --outdir "$work/suite" "$work/differential.xlsx" >/dev/null
ssconvert --recalc "$work/differential.xlsx" "$work/second.xlsx" 2>/dev/null
/usr/bin/python3 - "$work" >differential.json <<'PYTHON'
"""Joins each case with what the office suite and the second program show: a number, a text, a flag or an error."""
import datetime
import json
import math
import sys

import openpyxl
from openpyxl.utils.datetime import to_excel

work = sys.argv[1]
made = json.load(open(f"{work}/cases.json"))


def results(path):
    sheet = openpyxl.load_workbook(path, data_only=True)["f"]
    return {row[1].row: row[1] for row in sheet.iter_rows(min_row=4, max_col=2)}


def shown(cell):
    value = cell.value
    if cell.data_type == "e":
        return {"e": value}
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return to_excel(value)  # a program that gave a date its format: the day's number
    if isinstance(value, float) and not math.isfinite(value):
        return "not a finite number"  # as the second program saves a number too large; no sheet shows it

    return "" if value is None else value


suite, second = results(f"{work}/suite/differential.xlsx"), results(f"{work}/second.xlsx")
made["cases"] = [case + [shown(suite[case[0]]), shown(second[case[0]])] for case in made["cases"]]
print(json.dumps(made, ensure_ascii=False, separators=(",", ":")).replace('],[', '],\n['))
PYTHON
