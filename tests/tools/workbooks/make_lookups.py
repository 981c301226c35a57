"""Writes a workbook of the lookups and conditions that designers write, with openpyxl, which saves no results; the
office suite and the second spreadsheet program then calculate and save it again. Usage: make_lookups.py FILE"""
import sys

import openpyxl

CASES = [
    ("vlookup", '=VLOOKUP("b",$F$4:$G$6,2,FALSE)'),
    ("vlookupnumber", "=VLOOKUP(2,$H$4:$I$6,2,0)"),
    ("vlookupnearest", "=VLOOKUP(2.5,$H$4:$I$6,2)"),
    ("hlookup", '=HLOOKUP("y",$F$8:$H$9,2,FALSE)'),
    ("index", "=INDEX($G$4:$G$6,2)"),
    ("indexmatch", '=INDEX($G$4:$G$6,MATCH("c",$F$4:$F$6,0))'),
    ("countif", '=COUNTIF($C$4:$C$7,">1")'),
    ("sumif", '=SUMIF($F$4:$F$6,"b",$H$4:$H$6)'),
    ("choose", '=CHOOSE(2,"x","y","z")'),
    ("iferror", '=IFERROR(VLOOKUP("zz",$F$4:$G$6,2,FALSE),"none")'),
    ("other", "=VLOOKUP(6,'~data'!A1:B3,2,FALSE)"),
]
NUMBERS = [1, 2, 3, 4]
KEYS = [("a", "Apple", 1, "one"), ("b", "Bear", 2, "two"), ("c", "Cat", 3, "three")]

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "lookups"
sheet["A1"] = "version:1"
for column, name in enumerate(["$case", "value", "#n", "#t", "#x", "#k", "#v", "#nk", "#nv"], 1):
    sheet.cell(2, column, "export_all")
    sheet.cell(3, column, name)
for index, (name, formula) in enumerate(CASES):
    sheet.cell(index + 4, 1, name)
    sheet.cell(index + 4, 2, formula)
    if index < len(NUMBERS):
        sheet.cell(index + 4, 3, NUMBERS[index])
    if index < len(KEYS):
        for column, value in enumerate(KEYS[index], 6):
            sheet.cell(index + 4, column, value)
for column, (key, value) in enumerate([("x", "X1"), ("y", "Y1"), ("z", "Z1")], 6):
    sheet.cell(8, column, key)
    sheet.cell(9, column, value)
other = book.create_sheet("~data")
for row, (key, value) in enumerate([(5, "five"), (6, "six"), (7, "seven")], 1):
    other.cell(row, 1, key)
    other.cell(row, 2, value)
book.save(sys.argv[1])
