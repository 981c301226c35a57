"""Writes a workbook of formulas twice, with the two xlsx libraries of the package manager, neither of which calculates:
openpyxl saves no result, xlsxwriter saves 0. The office suite and the second spreadsheet program then save them again
as .xls and .xlsx, calculating as they do. Usage: make_formulas.py FOLDER"""
import datetime
import sys

import openpyxl
import xlsxwriter

# name, formula (or a typed value), number format
CASES = [
    ("if", '=IF(C4>1,"big","small")', None),
    ("shared1", '=IF(C4>1,"big","small")', None),
    ("shared2", '=IF(C5>1,"big","small")', None),
    ("shared3", '=IF(C6>1,"big","small")', None),
    ("ref", "=D4", None),
    ("join", '="sw"&"_01"', None),
    ("joinnumber", '=C4&"/"&C7*1.5', None),
    ("upper", "=UPPER(D4)", None),
    ("lower", '=LOWER("AbC")', None),
    ("left", "=LEFT(D4,2)", None),
    ("right", "=RIGHT(D4)", None),
    ("mid", "=MID(D6,2,3)", None),
    ("len", "=LEN(D5)", None),
    ("trim", "=TRIM(D5)", None),
    ("concatenate", '=CONCATENATE("a",C4,"b",D4)', None),
    ("arithmetic", "=(C4+C5)*C6-2^3/4", None),
    ("negative", "=-C5+0.1", None),
    ("round", "=ROUND(2.5,0)&\" \"&ROUND(-2.5,0)&\" \"&ROUND(1234.5678,-2)&\" \"&ROUND(1.005,2)", None),
    ("int", "=INT(-2.5)", None),
    ("mod", "=MOD(-7,3)", None),
    ("abs", "=ABS(-4)", None),
    ("min", "=MIN(C4:C6)", None),
    ("max", "=MAX(C4:C6,7)", None),
    ("sum", "=SUM(C4:C7)", None),
    ("and", "=AND(C4>0,C4<2)", None),
    ("or", "=OR(C4>5,FALSE)", None),
    ("not", "=NOT(C4=1)", None),
    ("compare", '=IF("a"="A","same","differ")&IF("b"<"C"," less"," more")&IF(C4<>1," not"," one")', None),
    ("typedflag", True, None),
    ("flag", "=C4=1", None),
    ("divide", "=1/0", None),
    ("empty", '=""', None),
    ("emptyref", "=E4", None),
    ("emptyjoin", '=E4&"x"', None),
    ("chain", "=B5&B8", None),
    ("other", "='~other'!A1&'~other'!B1", None),
    ("date", "=DATE(2026,12,29)", "yyyy-mm-dd"),
    ("early", "=C4+13", "yyyy-mm-dd"),
    ("typedearly", datetime.date(1900, 1, 14), "yyyy-mm-dd"),
]
NUMBERS = [1, 2, 3, 4]
TEXTS = ["Sword", "  a   b ", "Shield"]


def rows():
    yield ["version:1"]
    yield ["export_all"] * 4
    yield ["$case", "value", "#n", "#t"]  # the cells that the formulas read are no fields
    for index, (name, formula, _) in enumerate(CASES):
        yield [name, formula, NUMBERS[index] if index < len(NUMBERS) else None,
               TEXTS[index] if index < len(TEXTS) else None]


def with_openpyxl(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "formulas"
    for row, cells in enumerate(rows(), 1):
        for column, value in enumerate(cells, 1):
            if value is not None:
                sheet.cell(row, column, value)
    for index, (_, _, number_format) in enumerate(CASES):
        if number_format:
            sheet.cell(index + 4, 2).number_format = number_format
    other = book.create_sheet("~other")
    other["A1"], other["B1"] = "far", 5
    book.save(path)


def with_xlsxwriter(path):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("formulas")
    formats = {}
    for row, cells in enumerate(rows()):
        for column, value in enumerate(cells):
            if value is None:
                continue
            number_format = CASES[row - 3][2] if row >= 3 and column == 1 else None
            style = formats.setdefault(number_format, book.add_format({"num_format": number_format})) \
                if number_format else None
            if isinstance(value, datetime.date):
                sheet.write_datetime(row, column, datetime.datetime.combine(value, datetime.time()), style)
            else:
                sheet.write(row, column, value, style)
    other = book.add_worksheet("~other")
    other.write(0, 0, "far")
    other.write(0, 1, 5)
    book.close()


with_openpyxl(sys.argv[1] + "/formulas.openpyxl.xlsx")
with_xlsxwriter(sys.argv[1] + "/formulas.xlsxwriter.xlsx")
