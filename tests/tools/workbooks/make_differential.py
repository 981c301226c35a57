"""Writes the differential workbook: several thousand formulas over every function and operator that the converter
calculates, saved without their results, as .xlsx (openpyxl) and .xls (xlwt). The same seed gives the same formulas.

Usage: make_differential.py FOLDER [--seed N] [--cases] [--without ROW,ROW...]
Writes FOLDER/differential.xlsx and FOLDER/differential.xls; with --cases it prints, as JSON, the data cells and each
case as [row, formula, function, written in the .xls], which make_differential.sh keeps beside both programs' results.
The rows given after --without keep their number but no formula.

Sheet `f` holds a case per row from row 4 on: its number in column A and its formula in column B. The formulas read
the sheets `~d` and `~e`: numbers negative, fractional, large and tiny, texts that look like numbers, flags, empty
cells and errors. xlwt cannot write some functions (CHOOSE, CONCAT, IFERROR), an empty argument or an error written
in; those cases are in the .xlsx only."""
import json
import random
import sys

import openpyxl
import openpyxl.workbook.child
import re
import xlwt

openpyxl.workbook.child.INVALID_TITLE_REGEX = re.compile(r"(?!)")


# Column A rises, so that the nearest match has sorted keys; the others mix every kind.
DATA = {
    "~d": {
        "A": [-5, -1.5, 0, 0.25, 1, 2, 3, 10, 100, 1000000000000000, None, None],
        "B": ["Sword", "shield", "5", "+5", "1,000", "50%", "$5", "(5)", "2026-01-01", "12:30", "TRUE", "inf"],
        "C": [True, False, None, 7, "", "abc def", " 3 ", -0.001, 0.1, "=1/0", "x", 2.5],
        "D": [3, "a", True, None, -2, 1e-20, 123456789.125, "=NA()", "5", False, "Sword", 1],
        "E": ["apple", "banana", "cherry", "date", "fig", "grape", "kiwi", "lemon", "mango", "melon", "peach", "pear"],
        "F": [12.5, '=VALUE("x")', 0.3, 4, 9, 16, "10", -7, 1e-5, 25, 36, 49],
    },
    "~e": {
        "A": [1, 2, 3, 4, 5, 6, 7, 8],
        "B": ["one", "two", "three", "four", "five", "six", "seven", "eight"],
        "C": [10.5, -3, "7", True, None, 0, 1e15, "z"],
        "D": [2, 4, 1, 3, 5, 8, 6, 7],
    },
}
# Texts of many scripts, with letters whose case folds to several and digraphs, and numbers beside them to add up.
DATA["~s"] = {
    "A": ["ǅungla", "DŽ", "straße", "STRASSE", "İstanbul", "istanbul", "ΟΔΟΣ", "οδος", "Москва", "ёлка", "東京",
          "とうきょう", "トウキョウ", "서울", "ﬀ", "FF", "Ꭰ", "é", "ẞ", "ς"],
    "B": list(range(1, 21)),
    "C": ["ß", "ss", "a", "á", "b", "", None, "=1/0", 5, True, "ǆ", "dž", "Σ", "σ", "ŉ", "ʼn", "ａ", "ア", "あ", "z"],
    # Letters in both cases, of which the office suite folds the last two alone.
    "D": ["ƀ", "Ƀ", "ა", "Ა", "ɪ", "Ɪ", "é", "É"],
}
ERRORS = {"=1/0": "#DIV/0!", "=NA()": "#N/A", '=VALUE("x")': "#VALUE!"}

NUMBERS = ["0", "1", "-1", "2.5", "-3.75", "7", "3", "0.1", "1000000000000000", "0.00001", "123456789", "-0.5",
           "10", "2", "0.000000000000000001", "99"]
TEXTS = ['"abc"', '"5"', '"+5"', '"1,000"', '"50%"', '"$5"', '"(5)"', '"5-"', '"2026-01-01"', '"12:30"', '"TRUE"',
         '"inf"', '""', '" 3 "', '"Sword"', '"1e3"', '"nan"', '"-2.5"', '"1,00"', '"  a  b "']
FLAGS = ["TRUE", "FALSE"]
ERRORS_WRITTEN = ["1/0", "NA()"]
FORMATS = ['"0"', '"000"', '"0.00"', '"#,##0"', '"#,##0.0"', '"0.0"']


def cells(sheet, columns=None):
    return [f"'{sheet}'!{column}{row + 1}" for column, values in DATA[sheet].items()
            if columns is None or column in columns for row in range(len(values))]


REFERENCES = cells("~d") + cells("~e")
NUMBER_REFERENCES = cells("~d", "AF") + cells("~e", "AD")
TEXT_REFERENCES = cells("~d", "BE") + cells("~e", "B")
AREAS = ["'~d'!A1:A12", "'~d'!B1:B12", "'~d'!C1:C12", "'~d'!D1:D12", "'~d'!A1:D12", "'~d'!A1:F12", "'~d'!F1:F12",
         "'~d'!A1:A20", "'~d'!C1:D6", "'~e'!A1:D8", "'~e'!C1:C8", "'~d'!E1:E12", "'~d'!A:A", "'~d'!B1:B3"]
LINES = ["'~d'!A1:A12", "'~d'!B1:B12", "'~d'!E1:E12", "'~d'!D1:D12", "'~e'!A1:A8", "'~e'!B1:B8", "'~e'!D1:D8",
         "'~d'!A1:F1", "'~d'!A2:F2", "'~e'!A1:D1", "'~d'!A:A"]
ACROSS = ["'~d'!A1:A9000", "'~d'!B1:B9000", "'~d'!C1:C4000", "'~e'!A1:D1", "'~d'!A2:F2", "'~d'!D1:D9000", "'~d'!A:A"]
TABLES = ["'~d'!A1:F12", "'~e'!A1:D8", "'~d'!E1:F12", "'~d'!B1:D12", "'~e'!B1:C8", "'~d'!A1:F3"]


class Maker:
    def __init__(self, seed):
        self.random = random.Random(seed)

    def pick(self, choices):
        return self.random.choice(choices)

    def number(self, depth=1):
        if self.random.random() < 0.08:
            return self.pick(ACROSS)
        roll = self.random.random()
        if roll < 0.35:
            return self.pick(NUMBERS)
        if roll < 0.65:
            return self.pick(NUMBER_REFERENCES if self.random.random() < 0.7 else REFERENCES)
        if roll < 0.75:
            return self.pick(TEXTS)
        if roll < 0.8:
            return self.pick(FLAGS)
        if depth > 0 and roll < 0.95:
            return self.call(self.pick(NUMERIC), depth - 1)
        return self.pick(ERRORS_WRITTEN + NUMBERS)

    def text(self, depth=1):
        if self.random.random() < 0.08:
            return self.pick(ACROSS)
        roll = self.random.random()
        if roll < 0.35:
            return self.pick(TEXTS)
        if roll < 0.65:
            return self.pick(TEXT_REFERENCES if self.random.random() < 0.6 else REFERENCES)
        if roll < 0.8:
            return self.pick(NUMBERS + FLAGS)
        if depth > 0 and roll < 0.95:
            return self.call(self.pick(TEXTUAL), depth - 1)
        return self.pick(ERRORS_WRITTEN + TEXTS)

    def flag(self, depth=1):
        roll = self.random.random()
        if roll < 0.3:
            return self.pick(FLAGS)
        if roll < 0.6:
            return self.comparison(depth)
        if roll < 0.8:
            return self.pick(REFERENCES)
        return self.pick(NUMBERS + TEXTS[:3])

    def any(self, depth=1):
        return self.pick([self.number, self.text, self.flag])(depth)

    def comparison(self, depth=0):
        return f"{self.any(depth)}{self.pick(['=', '<>', '<', '<=', '>', '>='])}{self.any(depth)}"

    def values(self, least, most, depth):
        """Arguments of a function of many values: areas, cells and values written in."""
        count = self.random.randint(least, most)
        return [self.pick(AREAS) if self.random.random() < 0.5 else self.any(depth) for _ in range(count)]

    def condition(self):
        roll = self.random.random()
        if roll < 0.3:
            return self.pick(NUMBERS + TEXTS[:6] + FLAGS)
        if roll < 0.45:
            return self.pick(REFERENCES)
        op = self.pick(["", "=", "<>", "<", "<=", ">", ">="])
        operand = self.pick(["5", "0", "3", "2.5", "-1", "Sword", "abc", "x", "1,000", "10", "shield", "TRUE", "", "a",
                             "2026-01-01", "100"])
        return f'"{op}{operand}"'

    def call(self, name, depth=1):
        written = WRITTEN.get(name, name)
        return f"{written}({','.join(ARGUMENTS[name](self, depth))})"


def lookup_key(maker, depth):
    return maker.pick([maker.number, maker.text, lambda _: maker.pick(REFERENCES)])(depth)


ARGUMENTS = {
    "ABS": lambda m, d: [m.number(d)],
    "AND": lambda m, d: [m.pick(AREAS) if m.random.random() < 0.3 else m.flag(d) for _ in range(m.random.randint(1, 3))],
    "AVERAGE": lambda m, d: m.values(1, 3, d),
    "CHOOSE": lambda m, d: [m.number(0)] + [m.any(d) for _ in range(m.random.randint(1, 4))],
    "CONCAT": lambda m, d: m.values(1, 3, d),
    "CONCATENATE": lambda m, d: [m.any(d) for _ in range(m.random.randint(1, 4))],
    "COUNT": lambda m, d: m.values(1, 3, d),
    "COUNTA": lambda m, d: m.values(1, 3, d),
    "COUNTIF": lambda m, d: [m.pick(AREAS), m.condition()],
    "DATE": lambda m, d: [m.pick(["2026", "1900", "1904", "99", "2027", "1999", "2000", "2100", m.number(d)]),
                          m.pick(["1", "3", "12", "13", "0", "-1", "2", m.number(d)]),
                          m.pick(["1", "29", "31", "0", "-1", "15", "28", m.number(d)])],
    "EXACT": lambda m, d: [m.text(d), m.any(d)],
    "FALSE": lambda m, d: [],
    "HLOOKUP": lambda m, d: [lookup_key(m, d), m.pick(TABLES), m.pick(["1", "2", "3", "4", "0", m.number(0)])] +
                            ([m.pick(["FALSE", "TRUE", "0", "1"])] if m.random.random() < 0.7 else []),
    "IF": lambda m, d: [m.flag(d), m.any(d)] + ([m.any(d)] if m.random.random() < 0.7 else []),
    "IFERROR": lambda m, d: [m.any(d), m.any(d)],
    "INDEX": lambda m, d: [m.pick(TABLES + LINES), m.pick(["1", "2", "3", "5", "0", m.number(0)])] +
                          ([m.pick(["1", "2", "3", "4", "0"])] if m.random.random() < 0.6 else []),
    "INT": lambda m, d: [m.number(d)],
    "ISBLANK": lambda m, d: [m.any(d)],
    "ISERROR": lambda m, d: [m.any(d)],
    "ISNA": lambda m, d: [m.any(d)],
    "ISNUMBER": lambda m, d: [m.any(d)],
    "ISTEXT": lambda m, d: [m.any(d)],
    "LEFT": lambda m, d: [m.text(d)] + ([m.pick(["0", "1", "2", "5", "-1", "2.7", m.number(0)])]
                                        if m.random.random() < 0.7 else []),
    "LEN": lambda m, d: [m.text(d)],
    "LOWER": lambda m, d: [m.text(d)],
    "MATCH": lambda m, d: [lookup_key(m, d), m.pick(LINES)] +
                          ([m.pick(["0", "1", "-1"])] if m.random.random() < 0.7 else []),
    "MAX": lambda m, d: m.values(1, 3, d),
    "MID": lambda m, d: [m.text(d), m.pick(["1", "2", "3", "0", "10", m.number(0)]),
                         m.pick(["1", "2", "3", "0", "-1", "100", m.number(0)])],
    "MIN": lambda m, d: m.values(1, 3, d),
    "MOD": lambda m, d: [m.number(d), m.pick(["3", "-3", "0.5", "0.00001", "1", "0", "7", m.number(d)])],
    "NA": lambda m, d: [],
    "NOT": lambda m, d: [m.flag(d)],
    "OR": lambda m, d: [m.pick(AREAS) if m.random.random() < 0.3 else m.flag(d) for _ in range(m.random.randint(1, 3))],
    "POWER": lambda m, d: [m.number(d), m.pick(["2", "0.5", "-1", "0", "3", "10", m.number(d)])],
    "REPT": lambda m, d: [m.text(d), m.pick(["0", "1", "2", "3", "-1", "2.9"])],
    "RIGHT": lambda m, d: [m.text(d)] + ([m.pick(["0", "1", "2", "5", "-1", "2.7", m.number(0)])]
                                         if m.random.random() < 0.7 else []),
    "ROUND": lambda m, d: [m.number(d), m.pick(["0", "1", "2", "-1", "-2", "3", "15", m.number(0)])],
    "ROUNDDOWN": lambda m, d: [m.number(d), m.pick(["0", "1", "2", "-1", "3", m.number(0)])],
    "ROUNDUP": lambda m, d: [m.number(d), m.pick(["0", "1", "2", "-1", "3", m.number(0)])],
    "SIGN": lambda m, d: [m.number(d)],
    "SQRT": lambda m, d: [m.number(d)],
    "SUM": lambda m, d: m.values(1, 3, d),
    "SUMIF": lambda m, d: [m.pick(AREAS), m.condition()] + ([m.pick(AREAS)] if m.random.random() < 0.5 else []),
    "T": lambda m, d: [m.any(d)],
    "TEXT": lambda m, d: [m.number(d), m.pick(FORMATS)],
    "TRIM": lambda m, d: [m.text(d)],
    "TRUE": lambda m, d: [],
    "UPPER": lambda m, d: [m.text(d)],
    "VALUE": lambda m, d: [m.text(d)],
    "VLOOKUP": lambda m, d: [lookup_key(m, d), m.pick(TABLES), m.pick(["1", "2", "3", "4", "0", m.number(0)])] +
                            ([m.pick(["FALSE", "TRUE", "0", "1"])] if m.random.random() < 0.7 else []),
}
# A function newer than the format's first version is written with a prefix in the file, as the programs write it.
WRITTEN = {"CONCAT": "_xlfn.CONCAT"}
NUMERIC = ["ABS", "AVERAGE", "COUNT", "COUNTA", "COUNTIF", "DATE", "INT", "LEN", "MATCH", "MAX", "MIN", "MOD", "POWER",
           "ROUND", "ROUNDDOWN", "ROUNDUP", "SIGN", "SQRT", "SUM", "SUMIF", "VALUE", "INDEX", "VLOOKUP"]
TEXTUAL = ["CONCATENATE", "LEFT", "LOWER", "MID", "REPT", "RIGHT", "T", "TEXT", "TRIM", "UPPER", "IF", "CHOOSE"]
OPERATORS = ["+", "-", "*", "/", "^", "&", "=", "<>", "<", "<=", ">", ">="]


SCRIPT_TEXTS = ['"ǅ"', '"dž"', '"TRUE"', '"ß"', '"ss"', '"SS"', '"İ"', '"i"', '"ΟΔΟΣ"', '"ς"', '"σ"', '"ж"', '"я"',
                '"ё"', '"東京"', '"あ"', '"ア"', '"ａ"', '"a"', '"á"', '"b"', '"ﬀ"', '"FF"', '"Ꭰ"', '"ꭰ"', '"a-b"', '"ab"',
                '"ŉ"', '"ʼn"', '"ẞ"', '""']
SCRIPT_CELLS = [f"'~s'!{column}{row}" for column in "AC" for row in range(1, 21)]
SCRIPT_AREAS = ["'~s'!A1:A20", "'~s'!C1:C20", "'~s'!A1:C20", "'~s'!A1:A10", "'~s'!C11:C20", "'~s'!A:A"]


def quoted(text):
    return '"' + text + '"'


def shapes(maker):
    """Texts of many scripts compared, cased and counted; conditions of an operator alone; cells to add of another
    size than the area; INDEX's fourth argument; a number against a flag; numbers written with an exponent; counts
    too large to make anything of."""
    def script():
        return maker.pick(SCRIPT_TEXTS + SCRIPT_CELLS)

    made = []
    for op in ["=", "<>", "<", "<=", ">", ">="]:
        made += [(op, f"{script()}{op}{script()}") for _ in range(40)]
    for name in ["UPPER", "LOWER", "LEN"]:
        made += [(name, f"{name}({script()})") for _ in range(25)]
    made += [("EXACT", f"EXACT({script()},{script()})") for _ in range(25)]
    alone = [quoted(op) for op in [">", "<", ">=", "<=", "<>", "=", "<ǅ", ">st", "=ß", ">=а"]]
    for _ in range(60):
        made.append(("COUNTIF", f"COUNTIF({maker.pick(SCRIPT_AREAS + AREAS)},{maker.pick(SCRIPT_TEXTS + alone)})"))
    for _ in range(40):
        made.append(("SUMIF", f"SUMIF({maker.pick(AREAS)},{maker.pick(alone[:4])},{maker.pick(AREAS)})"))
    for _ in range(40):
        area = maker.pick(["'~d'!A1:C12", "'~d'!A1:A12", "'~s'!A1:C20", "'~d'!E1:F12"])
        added = maker.pick(["'~d'!E1:E12", "'~d'!F1:F3", "'~s'!B1:B20", "'~d'!E1", "'~e'!A1:A8"])
        made.append(("SUMIF", f"SUMIF({area},{maker.pick([quoted('<5'), 'TRUE', quoted('>0'), quoted('a')])},{added})"))
    for _ in range(40):
        picked = maker.pick(["1", "2", "TRUE", "1.5", quoted("1"), "1/0"])
        made.append(("INDEX", f"INDEX({maker.pick(TABLES)},{maker.pick(['1', '2', '3'])},{maker.pick(['1', '2'])},"
                              f"{picked})"))
    for _ in range(40):
        number = maker.pick(["DATE(1900,1,1)", "1", "0", "2", "SUM(1)", "'~d'!A5", "'~d'!C1"])
        flag = maker.pick(["TRUE", "FALSE", "'~d'!C1", "'~d'!C2"])
        made.append(("=", f"{number}{maker.pick(['=', '<>', '<=', '>='])}{flag}"))
    for _ in range(30):
        number = maker.pick(["1E+21", "1.5E+21", "-1E+21", "1E-20", "1E+16", "1E+300", "123456789012345678"])
        made.append(("EXACT", f"EXACT({number},{maker.pick([number, quoted(number), quoted('1e+21')])})"))
    for _ in range(20):
        made.append(("REPT", f"REPT({maker.pick([quoted(''), quoted('a')])},"
                             f"{maker.pick(['1E+308', '2^31', '2^32', '1E+10'])})"))
    # A Cherokee letter meets only itself in a condition, as in a comparison.
    for condition in ['"ꭰ"', '"=ꭰ"', '"<>ꭰ"', '"Ꭰ"']:
        made.append(("COUNTIF", f"COUNTIF('~s'!A1:C20,{condition})"))
        made.append(("SUMIF", f"SUMIF('~s'!A1:A20,{condition},'~s'!B1:B20)"))
    # After "=" or "<>" a letter beyond ASCII meets only itself in the second program, and in the office suite where
    # its tables hold no other case of it.
    for condition in ['"=ƀ"', '"<>Ƀ"', '"=ა"', '"<>Ა"', '"=ɪ"', '"=Ɪ"', '"=é"', '"<>É"', '"ƀ"', '"Ɪ"']:
        made.append(("COUNTIF", f"COUNTIF('~s'!D1:D8,{condition})"))
        made.append(("SUMIF", f"SUMIF('~s'!D1:D8,{condition},'~s'!B1:B8)"))
    return made


def cases(seed):
    """(function or operator, formula) in order; the areas in one cell come first, in rows that their areas hold."""
    maker = Maker(seed)
    made = []
    for _ in range(24):
        made.append(("area", maker.pick(["'~d'!A1:A20", "'~d'!B4:B12", "'~d'!F1:F30", "'~e'!B1:B8", "'~d'!C1:C12",
                                         "'~d'!A1:F12", "'~d'!D5:D8"])))
    for name in ARGUMENTS:
        for _ in range(150 if ARGUMENTS[name](maker, 0) else 20):
            made.append((name, maker.call(name, maker.pick([0, 1, 1, 2]))))
    for op in OPERATORS:
        for _ in range(100):
            made.append((op, f"{maker.any(1)}{op}{maker.any(1)}"))
    for op in ["-", "%"]:
        for _ in range(60):
            operand = maker.number(1)
            made.append(("neg" if op == "-" else op, f"-{operand}" if op == "-" else f"{operand}%"))
    return made + shapes(maker)


def data_cell(value):
    if isinstance(value, str) and value in ERRORS:
        return {"e": ERRORS[value]}
    return value


def write(folder, seed, without):
    made = cases(seed)
    book = openpyxl.Workbook()
    book.remove(book.active)
    old = xlwt.Workbook()
    written = []
    for name, columns in DATA.items():
        sheet, old_sheet = book.create_sheet(name), old.add_sheet(name)
        for column, values in columns.items():
            for row, value in enumerate(values):
                if value is None:
                    continue
                sheet[f"{column}{row + 1}"] = value
                at = (row, ord(column) - ord("A"))
                if isinstance(value, str) and value.startswith("="):
                    old_sheet.write(*at, xlwt.Formula(value[1:]))
                else:
                    old_sheet.write(*at, value)
    sheet, old_sheet = book.create_sheet("f"), old.add_sheet("f")
    for column, (mark, name) in enumerate([("export_all", "$id"), ("export_all", "v")]):
        for row, text in [(1, mark), (2, name)]:
            sheet.cell(row + 1, column + 1, text)
            old_sheet.write(row, column, text)
    for index, (function, formula) in enumerate(made):
        row = index + 3
        sheet.cell(row + 1, 1, index + 1)
        old_sheet.write(row, 0, index + 1)
        try:
            xls_formula = xlwt.Formula(formula)
            in_xls = True
        except Exception:  # a formula that xlwt cannot write
            in_xls = False
        if row + 1 not in without:
            sheet.cell(row + 1, 2, "=" + formula)
            if in_xls:
                old_sheet.write(row, 1, xls_formula)
        written.append([row + 1, formula, function, in_xls])
    book.save(f"{folder}/differential.xlsx")
    old.save(f"{folder}/differential.xls")
    return written


def main():
    without = set()
    if "--without" in sys.argv:
        without = {int(row) for row in sys.argv[sys.argv.index("--without") + 1].split(",") if row}
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else 20261229
    written = write(sys.argv[1], seed, without)
    if "--cases" in sys.argv:
        data = {name: {f"{column}{row + 1}": data_cell(value) for column, values in columns.items()
                       for row, value in enumerate(values) if value is not None}
                for name, columns in DATA.items()}
        json.dump({"seed": seed, "data": data, "cases": written}, sys.stdout)


main()
