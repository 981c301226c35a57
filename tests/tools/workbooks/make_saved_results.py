"""Writes saved-results.xlsx, without results (openpyxl): formulas whose saved 0 or empty text is their result, which
the converter would work out otherwise or not at all. make_formulas.sh has both spreadsheet programs calculate it and
save it as .xls. Usage: make_saved_results.py FILE"""
import sys

import openpyxl

# name, formula: each gives 0 or the empty text in both programs
CASES = [
    ("wildcard", '=COUNTIF(C4:C6,"~*")'),
    ("time", '="0:0"+0'),
    ("emptyformat", '=TEXT(5,"")'),
    ("emptygiven", "=IFERROR(D4,1)"),
    ("emptyjoined", '=IFERROR(""&D4,1)'),
    ("text", '="a"&"b"'),
    ("product", "=SUMPRODUCT(D4:D6)"),
]
# texts, none of them "*"
COLUMN_C = ["*x", "a", "b"]


def main(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "saved"
    sheet.append(["version:1"])
    sheet.append(["export_all"] * 4)
    sheet.append(["$case", "value", "#c", "#d"])  # column D stays empty
    for index, (name, formula) in enumerate(CASES):
        sheet.append([name, formula, COLUMN_C[index] if index < len(COLUMN_C) else None])
    book.save(path)


main(sys.argv[1])
