"""Usage: write_workbook.py FILE < {"sheet": [[cell, ...], ...]}. Writes it with a library that is not ours.

A cell is a text, a number, a flag, or {"date": "2026-12-29"}, {"time": "12:30:05"}, {"moment": "2026-12-29
12:30:05"} or {"formula": "1/3"}."""
import datetime
import json
import sys

path, sheets = sys.argv[1], json.load(sys.stdin)
READS = {"date": datetime.date.fromisoformat, "time": datetime.time.fromisoformat,
         "moment": datetime.datetime.fromisoformat}
FORMATS = {"date": "yyyy-mm-dd", "time": "hh:mm:ss", "moment": "yyyy-mm-dd hh:mm:ss"}

if path.endswith(".xls"):
    import xlwt

    book = xlwt.Workbook()
    add_sheet = book.add_sheet

    def put(sheet, row, column, value):
        if isinstance(value, dict) and "formula" in value:
            sheet.write(row, column, xlwt.Formula(value["formula"]))
        elif isinstance(value, dict):
            [(kind, text)] = value.items()
            sheet.write(row, column, READS[kind](text), xlwt.easyxf(num_format_str=FORMATS[kind]))
        else:
            sheet.write(row, column, value)
else:
    import openpyxl
    import openpyxl.workbook.child
    import re

    openpyxl.workbook.child.INVALID_TITLE_REGEX = re.compile(r"(?!)")  # crafted names are wanted here
    book = openpyxl.Workbook()
    book.remove(book.active)
    add_sheet = book.create_sheet

    def put(sheet, row, column, value):
        if isinstance(value, dict) and "formula" in value:
            value = "=" + value["formula"]
        elif isinstance(value, dict):
            [(kind, text)] = value.items()
            value = READS[kind](text)
        sheet.cell(row + 1, column + 1, value)

for name, rows in sheets.items():
    sheet = add_sheet(name)
    for row, cells in enumerate(rows):
        for column, value in enumerate(cells):
            if value != "":
                put(sheet, row, column, value)
book.save(path)
