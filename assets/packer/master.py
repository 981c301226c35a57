"""Builds the master database from master/schema.sql and the groups' row files."""

import sqlite3

from . import PackError, scripts
from .cache import digest


def query(database, sql, *parameters):
    cursor = database.execute(sql, parameters)
    columns = [column[0] for column in cursor.description]
    return [dict(zip(columns, row)) for row in cursor]


def connect(image):
    database = sqlite3.connect(":memory:")
    if image:
        database.deserialize(image)
    return database


def _insert(database, table, row, origin):
    columns = ", ".join(f'"{column}"' for column in row)
    marks = ", ".join("?" * len(row))
    try:
        database.execute(f'INSERT INTO "{table}" ({columns}) VALUES ({marks})', list(row.values()))
    except sqlite3.Error as error:
        raise PackError(f"{origin}: {error} in {table} row {row}") from None


def _add_table_file(database, path):
    table, header = path.name.split(".")[0], None
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
        elif len(cells) > len(header):
            raise PackError(f"{path}:{number}: {len(cells)} cells under {len(header)} column names")
        else:
            _insert(database, table, {name: cell for name, cell in zip(header, cells) if cell}, f"{path}:{number}")


def _add_script(database, root, path, function):
    with scripts.running(root, path) as module:
        for table, row in list(module.rows() if function == "rows" else module.derived(database)):
            _insert(database, table, row, path)


def _core_first(paths):
    return sorted(paths, key=lambda path: (path.parent.name != "core", path))


def build(root, cache):
    """The bytes of DB.sqlite; empty for a tree without a schema."""
    folder = root / "master"
    schema = folder / "schema.sql"
    if not schema.exists():
        return b""
    tables = _core_first(folder.glob("*/*.tsv"))
    formulas = [(path, function) for function in ("rows", "derived") for path in _core_first(folder.glob("*/*.py"))
                if scripts.defines(path, function)]
    key = digest(scripts.packer_digest(), sqlite3.sqlite_version, schema.read_bytes(),
                 *(part for path in tables for part in (path.name, path.read_bytes())),
                 *(scripts.source_digest(root, path) for path, _ in formulas))
    if not cache.has(key):
        database = connect(b"")
        try:
            database.executescript(schema.read_text(encoding="utf-8"))
        except sqlite3.Error as error:
            raise PackError(f"{schema}: {error}") from None
        for path in tables:
            _add_table_file(database, path)
        for path, function in formulas:
            _add_script(database, root, path, function)
        database.commit()
        cache.write(key, database.serialize())
    return cache.read(key)
