"""Usage: formula_workbook.py FILE [ROWS]. Writes a workbook of ROWS records (50,000) with four formulas each, a join,
a product, an IF and a SUM, saved without results: with xlwt for a FILE named .xls, else with openpyxl."""
import sys

HEADER = [["version:1"], ["export_all"] * 8, ["$id", "name", "count", "rate", "joined", "double", "size", "total"]]


def record(row):
    return [row, "item%d" % (row % 977), row % 13, (row % 7) / 4]


def formulas(row):
    return ['B%d&"_"&A%d' % (row, row), "C%d*2" % row, 'IF(D%d>0.5,"big","small")' % row, "SUM(C%d:D%d)" % (row, row)]


def write_xlsx(path, count):
    import openpyxl

    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("big")
    for cells in HEADER:
        sheet.append(cells)
    for row in range(4, 4 + count):
        sheet.append(record(row) + ["=" + formula for formula in formulas(row)])
    book.save(path)


def write_xls(path, count):
    import xlwt

    book = xlwt.Workbook()
    sheet = book.add_sheet("big")
    for row, cells in enumerate(HEADER):
        for column, value in enumerate(cells):
            sheet.write(row, column, value)
    for row in range(4, 4 + count):
        cells = record(row) + [xlwt.Formula(formula) for formula in formulas(row)]
        for column, value in enumerate(cells):
            sheet.write(row - 1, column, value)
    book.save(path)


count = int(sys.argv[2]) if len(sys.argv) > 2 else 50000
(write_xls if sys.argv[1].endswith(".xls") else write_xlsx)(sys.argv[1], count)
