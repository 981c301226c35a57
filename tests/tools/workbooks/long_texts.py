"""Usage: long_texts.py FILE.xlsx | FILE.xls

Writes long-texts: texts long enough to cross the records of an .xls file, with openpyxl (.xlsx) or xlwt (.xls). The
texts are drawn from one seed, so each run writes the same ones."""
import random
import sys

draw = random.Random(3)
POOL = list("日本語のテキスト漢字かなカナ") + ["😀", "🎮", "💎", "🐉"] + list("abcXYZ 0123")


def mixed(count):
    return "".join(draw.choice(POOL) for _ in range(count))


def plain(count):
    return "".join(draw.choice("abcdefghijklmnopqrstuvwxyz ") for _ in range(count))


SHEETS = {
    "long": [["version:1"], ["export_all"] * 3, ["$id", "text", "after"],
             [1, mixed(12000), "one"], [2, plain(30000), "two"], [3, mixed(9000), "three"],
             [4, "短い", mixed(5000)], [5, plain(8300), "五"]],
    "次のシート😀": [[], ["export_all"] * 2, ["$id", "text"], [1, "next sheet"]],
}

path = sys.argv[1]
if path.endswith(".xls"):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in SHEETS.items():
        sheet = book.add_sheet(name)
        for row, cells in enumerate(rows):
            for column, value in enumerate(cells):
                sheet.write(row, column, value)
else:
    import openpyxl

    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, rows in SHEETS.items():
        sheet = book.create_sheet(name)
        for cells in rows:
            sheet.append(cells)
book.save(path)
