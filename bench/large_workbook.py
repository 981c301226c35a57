"""Usage: large_workbook.py write FILE [ROWS] | read FILE OUTPUT

write: a workbook of one sheet in the designers' convention, ROWS data rows (50,000) of 30 columns: a key, ten whole
numbers, nine decimals and ten texts, many of them repeated; with openpyxl, or with xlwt for a FILE named .xls.
read: converts an .xlsx as a script would, with openpyxl's read-only reader, for the client, to OUTPUT/SHEET.json."""
import json
import random
import sys

import openpyxl

COLUMNS = 30


def rows_of(count):
    yield ["version:1", "owner:bench"]
    yield ["export_all"] * COLUMNS
    yield (["$id"] + [f"whole{n}" for n in range(10)] + [f"decimal{n}" for n in range(9)] +
           [f"text{n}" for n in range(10)])
    draw = random.Random(7)
    for row in range(count):
        yield ([100000 + row] + [draw.randrange(1, 100000) for _ in range(10)] +
               [round(draw.uniform(0, 1000), 3) for _ in range(9)] +
               [f"item_{draw.randrange(20000)}" for _ in range(10)])


def write(path, count):
    if path.endswith(".xls"):
        return write_xls(path, count)
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("large")
    for cells in rows_of(count):
        sheet.append(cells)
    book.save(path)


def write_xls(path, count):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("large")
    for row, cells in enumerate(rows_of(count)):
        for column, value in enumerate(cells):
            sheet.write(row, column, value)
        if row % 1000 == 0:
            sheet.flush_row_data()  # keeps the library's own memory down
    book.save(path)


def text(value):
    return "" if value is None else str(value)


def read(path, output):
    book = openpyxl.load_workbook(path, read_only=True, data_only=True)
    for sheet in book.worksheets:
        rows = sheet.iter_rows(values_only=True)
        header, marks, names = next(rows), next(rows), next(rows)
        result = {}
        for cell in header:
            if cell:
                name, value = str(cell).split(":")[:2]
                result.setdefault(name, value)
        fields = [(at, name) for at, name in enumerate(names)
                  if marks[at] in ("export_all", "export_client") and name and name[0] not in "#$*"]
        for row in rows:
            if any(cell is not None for cell in row):
                result[text(row[0])] = {name: text(row[at]) for at, name in fields}
        with open(f"{output}/{sheet.title}.json", "w", encoding="utf-8") as file:
            json.dump(result, file, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 50000)
    else:
        read(sys.argv[2], sys.argv[3])
