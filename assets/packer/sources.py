"""Turns the modules and plain files of an asset tree into bundle entries."""

import multiprocessing
import os
import sqlite3
from concurrent.futures import ProcessPoolExecutor

from . import master, scripts
from .cache import digest
from .output import BUILTIN, Entry, Output, renderer

BUNDLES = ("data", "minigame", "prefabs", "sounds", "sprites", "textures", "tutorial")


def _result_key(source_key, database, queries):
    return digest(source_key, renderer()[1], [master.query(database, *query) for query in queries])


def _remembered(source_key, cache, database):
    """A module's entries from an earlier run, if its sources and the rows it asked for are the same."""
    queries = cache.read_json(source_key)
    if queries is None:
        return None
    try:
        entries = cache.read_json(_result_key(source_key, database, queries))
    except sqlite3.Error:
        return None
    if entries is None:
        return None
    entries = [Entry(*entry) for entry in entries]
    return entries if all(cache.has(entry.key) for entry in entries) else None


def _run(root, path, cache, image):
    database = master.connect(image)
    out = Output(path, cache, database)
    with scripts.running(root, path) as module:
        module.build(out)
    entries = out.finish()
    source_key = scripts.source_digest(root, path)
    cache.write_json(_result_key(source_key, database, out.queries), entries)
    cache.write_json(source_key, out.queries)
    return entries


def _module_entries(root, cache, image):
    candidates = sorted([*root.glob("art/*/*.py"), *root.glob("sound/*.py")])
    database = master.connect(image)
    found = {path: _remembered(scripts.source_digest(root, path), cache, database)
             for path in candidates if scripts.defines(path, "build")}
    stale = [path for path, entries in found.items() if entries is None]
    if stale:
        with ProcessPoolExecutor(min(len(stale), os.cpu_count()), multiprocessing.get_context("fork")) as pool:
            runs = {path: pool.submit(_run, root, path, cache, image) for path in stale}
            found.update({path: run.result() for path, run in runs.items()})
    return found


def _plain_entries(path, cache):
    out = Output(path, cache)
    bundle = path.parent.name if path.parent.name in BUNDLES and path.parents[1].name not in ("art", "layouts") \
        else BUILTIN
    if path.suffix == ".svg":
        out.picture(path.stem, path.read_text(encoding="utf-8"), bundle)
    else:
        # A bundle's layout is built in as well, so that other layouts can use it as a piece.
        for target in sorted({bundle, BUILTIN}) if path.suffix == ".xml" else [bundle]:
            out.file(path.name, path.read_bytes(), target)
    return out.finish()


def collect(root, cache, image):
    """Each source file's entries."""
    found = _module_entries(root, cache, image)
    for folder in ("art", "layouts", "sound"):
        for path in sorted((root / folder).rglob("[!.]*.*")):
            if path.suffix in (".svg", ".png", ".sprite", ".skel", ".anim", ".xml", ".wav", ".ogg", ".txt", ".json"):
                found[path] = _plain_entries(path, cache)
    return found
