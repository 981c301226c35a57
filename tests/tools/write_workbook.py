"""Usage: write_workbook.py FILE < {"sheet": [[cell, ...], ...]}. Writes it with a library that is not ours."""
import json
import sys

path, sheets = sys.argv[1], json.load(sys.stdin)
if path.endswith(".xls"):
    import xlwt

    book = xlwt.Workbook()
    add_sheet, put = book.add_sheet, lambda sheet, row, column, value: sheet.write(row, column, value)
else:
    import openpyxl
    import openpyxl.workbook.child
    import re

    openpyxl.workbook.child.INVALID_TITLE_REGEX = re.compile(r"(?!)")  # crafted names are wanted here
    book = openpyxl.Workbook()
    book.remove(book.active)
    add_sheet, put = book.create_sheet, lambda sheet, row, column, value: sheet.cell(row + 1, column + 1, value)

for name, rows in sheets.items():
    sheet = add_sheet(name)
    for row, cells in enumerate(rows):
        for column, value in enumerate(cells):
            if value != "":
                put(sheet, row, column, value)
book.save(path)
